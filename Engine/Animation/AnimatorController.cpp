/*
 * Turns the JSON of an animator controller into an AnimatorController, refusing all of it at the
 * first fault. AnimatorController::Read drives one Reader through the parameters and then the
 * layers; within a layer the states come first, then the transitions and last the default state.
 * That order is needed because transitions are checked against parameters and states that must
 * already be read. The Reader's methods share an error string and a current place, and report
 * failure by false or null once Fail has written the message. Fields elsewhere name a controller
 * by address through the FieldCodec.
 */
#include "Engine/Animation/AnimatorController.h"

#include <set>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonText.h"

namespace engine {

namespace {

// Names match exactly and in lower case. An unknown name returns false and leaves out unchanged,
// so the caller can write the message.
bool ReadParameterType(const std::string& name, AnimatorParameterType& out) {
    if (name == "float") out = AnimatorParameterType::Float;
    else if (name == "int") out = AnimatorParameterType::Int;
    else if (name == "bool") out = AnimatorParameterType::Bool;
    else if (name == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// Like ReadParameterType, this needs an exact match and leaves out unchanged for an unknown mode.
bool ReadConditionMode(const std::string& name, ConditionMode& out) {
    if (name == "if") out = ConditionMode::If;
    else if (name == "ifNot") out = ConditionMode::IfNot;
    else if (name == "greater") out = ConditionMode::Greater;
    else if (name == "less") out = ConditionMode::Less;
    else if (name == "equals") out = ConditionMode::Equals;
    else if (name == "notEqual") out = ConditionMode::NotEqual;
    else return false;
    return true;
}

// A string is an address and goes through the current loader, so a clip can be loaded while its
// controller is still being read. Any other value, null included, goes to AnimationClip::Read as a
// clip written in place.
std::shared_ptr<AnimationClip> ReadClipValue(const nlohmann::json& value, const std::string& source,
                                             std::string& error) {
    if (value.is_string()) {
        auto clip = AssetLoader::Current().Load<AnimationClip>(value.get<std::string>());
        if (!clip) error = "no clip at " + QuoteJson(value);
        return clip;
    }
    return AnimationClip::Read(value, source, error);
}

// Reads the controller part by part; each failure names the file and the
// place in it ("layer \"Base\" state \"Walk\": ...").
class Reader {
public:
    Reader(const std::string& source, std::string& error) : _source(source), _error(error) {}

    // Always returns false, so callers can write return Fail(...). With source a.json, place layer
    // "Base" and message "the layer has no states", the error reads a.json: layer "Base": the
    // layer has no states. An empty place drops the middle part.
    bool Fail(const std::string& message) {
        _error = _source + ": " + (_place.empty() ? "" : _place + ": ") + message;
        return false;
    }

    // Runs a typed read; a refused value fails with the read's reason.
    template <class T>
    bool Member(const nlohmann::json& item, const char* key, T& out) {
        std::string why;
        // Fail runs only after a refused read and returns false, so the result is true exactly
        // when the read succeeded.
        return ReadMember(item, key, out, why) || Fail(why);
    }
    // Null means that Fail has already written the reason, so callers just give up. The list is
    // borrowed, so use it only while the JSON is alive.
    const nlohmann::json* List(const nlohmann::json& item, const char* key) {
        const nlohmann::json* list = nullptr;
        std::string why;
        if (!ReadList(item, key, list, why)) {
            Fail(why);
            return nullptr;
        }
        return list;
    }
    void SetPlace(std::string place) { _place = std::move(place); }

    bool Parameters(const nlohmann::json& list, std::vector<AnimatorParameter>& out) {
        std::set<std::string> names;
        for (const auto& item : list) {
            AnimatorParameter parameter;
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                return Fail("each parameter needs a \"name\"");
            }
            parameter.name = item["name"].get<std::string>();
            std::string type = "float";
            if (!Member(item, "type", type)) return false;
            if (!ReadParameterType(type, parameter.type)) {
                return Fail("parameter " + QuoteText(parameter.name) + ": the type is float, int, bool or trigger");
            }
            if (item.contains("default")) {
                const auto& value = item["default"];
                // Defaults are held as floats whatever the type, so true becomes 1 and false
                // becomes 0; other values take the float read.
                if (value.is_boolean()) {
                    parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
                } else if (!Member(item, "default", parameter.defaultValue)) {
                    return false;
                }
            }
            // The second part of insert's result is false when the name was already there. Names
            // are compared exactly, so "Speed" and "speed" are two parameters. Uniqueness lets
            // FindParameter stop at its first match.
            if (!names.insert(parameter.name).second) return Fail("parameter " + QuoteText(parameter.name) + " twice");
            out.push_back(parameter);
        }
        return true;
    }

    // Needs all states of the layer in layer.states already, because the destination's name is
    // turned into an index at once. It serves both state and any-state transitions; the place set
    // by Layer tells them apart in messages.
    bool Transition(const nlohmann::json& item, const AnimatorLayer& layer,
                    const std::vector<AnimatorParameter>& parameters, AnimatorTransition& out) {
        std::string to;
        if (!Member(item, "to", to)) return false;
        // The index is what gets stored, so the order of the layer's states must not change
        // afterwards. With states Idle, Walk and Run, "Run" becomes 2, and -1 means there is no
        // such state.
        out.destination = layer.FindState(to);
        if (out.destination < 0) return Fail("a transition goes to " + QuoteText(to) + ", which is not a state of its layer");
        out.exitTime = 1.0f;
        if (!Member(item, "hasExitTime", out.hasExitTime) || !Member(item, "exitTime", out.exitTime) ||
            !Member(item, "duration", out.duration) || !Member(item, "offset", out.offset) ||
            !Member(item, "canTransitionToSelf", out.canTransitionToSelf)) {
            return false;
        }
        const nlohmann::json* conditions = List(item, "conditions");
        if (!conditions) return false;
        for (const auto& c : *conditions) {
            AnimatorCondition condition;
            std::string mode = "if";
            if (!Member(c, "parameter", condition.parameter) || !Member(c, "mode", mode) ||
                !Member(c, "threshold", condition.threshold)) {
                return false;
            }
            // The name must be among the parameters already read, so a misspelt one is refused at
            // load time rather than when the condition is tested.
            bool known = false;
            for (const auto& p : parameters) known = known || p.name == condition.parameter;
            if (!known) return Fail("a condition tests " + QuoteText(condition.parameter) + ", which is not a parameter");
            if (!ReadConditionMode(mode, condition.mode)) {
                return Fail("a condition's mode is if, ifNot, greater, less, equals or notEqual");
            }
            out.conditions.push_back(condition);
        }
        // With neither an exit time nor a condition, nothing would say when to leave the source
        // state. Either one alone is enough.
        if (!out.hasExitTime && out.conditions.empty()) {
            return Fail("a transition to " + QuoteText(to) + " has neither conditions nor an exit time");
        }
        return true;
    }

    bool Blend(const nlohmann::json& item, BlendTree& out) {
        // The first two keys write the same field and parameterX is read second, so it wins when
        // an item gives both.
        if (!Member(item, "parameter", out.parameterX) || !Member(item, "parameterX", out.parameterX) ||
            !Member(item, "parameterY", out.parameterY)) {
            return false;
        }
        const nlohmann::json* motions = List(item, "motions");
        if (!motions) return false;
        for (const auto& motion : *motions) {
            BlendMotion blend;
            if (!motion.is_object()) return Fail("a blend motion is an object, found " + QuoteJson(motion));
            // A threshold fills x and leaves y at 0, so blends on one or two parameters share the
            // position field: a threshold of 0.5 is stored as (0.5, 0). It takes precedence over a
            // position, and a motion with neither sits at (0, 0).
            if (motion.contains("threshold")) {
                if (!Member(motion, "threshold", blend.position.x)) return false;
            } else if (motion.contains("position")) {
                const auto& p = motion["position"];
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    return Fail("a blend motion's position is [x, y]");
                }
                blend.position = {p[0].get<float>(), p[1].get<float>()};
            }
            std::string error;
            // A missing clip is passed on as null, which is no string and so reaches
            // AnimationClip::Read. A motion without a resulting clip fails the whole blend.
            blend.clip = ReadClipValue(motion.contains("clip") ? motion["clip"] : nlohmann::json(), _source, error);
            if (!blend.clip) return Fail(error);
            out.motions.push_back(std::move(blend));
        }
        // Tested only after both keys were read, since either may supply the parameter. parameterY
        // may stay empty.
        if (out.motions.empty() || out.parameterX.empty()) return Fail("a blend needs a parameter and motions");
        return true;
    }

    // Fills a state except for its transitions, which Layer adds once all states are known. The
    // state's name is added to the place while its parts are read and taken off again on success;
    // after a failure reading ends, so nothing is restored.
    bool State(const nlohmann::json& item, AnimatorState& out) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            return Fail("each state needs a \"name\"");
        }
        out.name = item["name"].get<std::string>();
        std::string layerPlace = _place;
        SetPlace(layerPlace + " state " + QuoteText(out.name));
        if (!Member(item, "speed", out.speed)) return false;
        // A null clip counts as no clip. Clip and blend are read independently, so a state may
        // have either, both or neither.
        if (item.contains("clip") && !item["clip"].is_null()) {
            std::string error;
            out.clip = ReadClipValue(item["clip"], _source, error);
            if (!out.clip) return Fail(error);
        }
        if (item.contains("blend")) {
            out.blend = std::make_unique<BlendTree>();
            if (!Blend(item["blend"], *out.blend)) return false;
        }
        const nlohmann::json* behaviours = List(item, "behaviours");
        if (!behaviours) return false;
        for (const auto& behaviour : *behaviours) {
            // Just the names are kept here. Whether one is registered shows later, when
            // StateBehaviourRegistry::Create returns null for an unknown name.
            if (!behaviour.is_string()) return Fail("behaviours are type names");
            out.behaviours.push_back(behaviour.get<std::string>());
        }
        SetPlace(layerPlace);
        return true;
    }

    // Goes over the states twice, so that a transition can name a state further down the list,
    // such as Idle going to Walk when Idle is listed first.
    bool Layer(const nlohmann::json& item, const std::vector<AnimatorParameter>& parameters, AnimatorLayer& out) {
        out.name = "Base Layer";
        if (!Member(item, "name", out.name)) return false;
        SetPlace("layer " + QuoteText(out.name));
        if (!Member(item, "weight", out.weight)) return false;
        const nlohmann::json* states = List(item, "states");
        if (!states) return false;
        if (states->empty()) return Fail("the layer has no states");
        for (const auto& state : *states) {
            // The state is filled in its slot. The vector does not grow while State runs, so the
            // reference from back() stays valid.
            out.states.emplace_back();
            if (!State(state, out.states.back())) return false;
            // Compares the newest state with the earlier ones: after the third state, i takes 0
            // and 1 and both are tested against index 2. Unique names give FindState a single
            // possible match.
            for (size_t i = 0; i + 1 < out.states.size(); ++i) {
                if (out.states[i].name == out.states.back().name) return Fail("state " + QuoteText(out.states[i].name) + " twice");
            }
        }
        std::string layerPlace = _place;
        // Each JSON entry made exactly one state, in order, so index i means the same state in
        // both lists.
        for (size_t i = 0; i < states->size(); ++i) {
            SetPlace(layerPlace + " state " + QuoteText(out.states[i].name));
            const nlohmann::json* transitions = List((*states)[i], "transitions");
            if (!transitions) return false;
            for (const auto& t : *transitions) {
                AnimatorTransition transition;
                if (!Transition(t, out, parameters, transition)) return false;
                out.states[i].transitions.push_back(std::move(transition));
            }
        }
        SetPlace(layerPlace + " anyStateTransitions");
        const nlohmann::json* anyState = List(item, "anyStateTransitions");
        if (!anyState) return false;
        for (const auto& t : *anyState) {
            AnimatorTransition transition;
            if (!Transition(t, out, parameters, transition)) return false;
            out.anyStateTransitions.push_back(std::move(transition));
        }
        SetPlace(layerPlace);
        // The first state is the starting choice, and defaultState can name another. front() has
        // an element because an empty list was refused earlier.
        std::string defaultName = out.states.front().name;
        if (!Member(item, "defaultState", defaultName)) return false;
        out.defaultState = out.FindState(defaultName);
        if (out.defaultState < 0) return Fail("the default state " + QuoteText(defaultName) + " is not a state");
        return true;
    }

private:
    // Both are references, so the source text and the error string must outlive the Reader.
    const std::string& _source;
    std::string& _error;
    // Where reading currently stands, as Fail puts it into messages; empty until the first layer
    // sets it.
    std::string _place;
};

}  // namespace

// Searches in list order. Transition and Layer test for the -1 that stands for an unknown name.
int AnimatorLayer::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into _parameters, so it must not be kept longer than the controller. Null
// means the name is not declared.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& parameter : _parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const nlohmann::json& data, const std::string& source,
                                                             std::string& error) {
    Reader reader(source, error);
    if (!data.is_object()) {
        reader.Fail("an animator controller is an object");
        return nullptr;
    }
    // This is the only reference until the end, so an early null return also frees the half-filled
    // controller and callers never receive a partial one.
    auto controller = std::make_shared<AnimatorController>();
    controller->_name = source;
    if (!reader.Member(data, "name", controller->_name)) return nullptr;
    const nlohmann::json* parameters = reader.List(data, "parameters");
    if (!parameters || !reader.Parameters(*parameters, controller->_parameters)) return nullptr;
    const nlohmann::json* layers = reader.List(data, "layers");
    if (!layers) return nullptr;
    if (layers->empty()) {
        reader.Fail("an animator controller needs at least one layer");
        return nullptr;
    }
    for (const auto& layer : *layers) {
        controller->_layers.emplace_back();
        if (!reader.Layer(layer, controller->_parameters, controller->_layers.back())) return nullptr;
    }
    return controller;
}

bool FieldCodec<std::shared_ptr<AnimatorController>>::Read(const nlohmann::json& value,
                                                           std::shared_ptr<AnimatorController>& out,
                                                           FieldContext& context) {
    // Null is a valid value and clears the field. A value of another wrong kind returns before out
    // is touched, while a failed load leaves out null.
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        context.Error("expected the address of an animator controller, found " + QuoteJson(value));
        return false;
    }
    out = AssetLoader::Current().Load<AnimatorController>(value.get<std::string>());
    if (!out) {
        context.Error("no animator controller at " + QuoteJson(value));
        return false;
    }
    return true;
}

namespace {

// The lambda runs for its side effect, and the bool just gives it a place to run from. The loader
// creates its reader map on first use, so it does not matter which file's statics are initialised
// first.
[[maybe_unused]] const bool registered = [] {
    AssetLoader::RegisterDataType("AnimatorController",
                                  [](const nlohmann::json& data, const std::string& source, std::string& error) {
                                      // The loader expects a pointer to the Asset base. A null
                                      // result stays null through the cast, so a failure is still
                                      // seen as one.
                                      return std::static_pointer_cast<Asset>(
                                          AnimatorController::Read(data, source, error));
                                  });
    AssetLoader::RegisterDataType("AnimationClip",
                                  [](const nlohmann::json& data, const std::string& source, std::string& error) {
                                      return std::static_pointer_cast<Asset>(AnimationClip::Read(data, source, error));
                                  });
    return true;
}();

}  // namespace

}  // namespace engine
