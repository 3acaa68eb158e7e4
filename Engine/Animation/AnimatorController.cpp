#include "Engine/Animation/AnimatorController.h"

#include <set>

#include "Engine/Assets/AssetLoader.h"

namespace engine {

namespace {

bool ReadParameterType(const std::string& name, AnimatorParameterType& out) {
    if (name == "float") out = AnimatorParameterType::Float;
    else if (name == "int") out = AnimatorParameterType::Int;
    else if (name == "bool") out = AnimatorParameterType::Bool;
    else if (name == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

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

std::shared_ptr<AnimationClip> ReadClipValue(const nlohmann::json& value, const std::string& source,
                                             std::string& error) {
    if (value.is_string()) {
        auto clip = AssetLoader::Current().Load<AnimationClip>(value.get<std::string>());
        if (!clip) error = "no clip at " + value.dump();
        return clip;
    }
    return AnimationClip::Read(value, source, error);
}

class Reader {
public:
    Reader(const std::string& source, std::string& error) : _source(source), _error(error) {}

    bool Fail(const std::string& message) {
        _error = _source + ": " + message;
        return false;
    }

    bool Parameters(const nlohmann::json& list, std::vector<AnimatorParameter>& out) {
        std::set<std::string> names;
        for (const auto& item : list) {
            AnimatorParameter parameter;
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                return Fail("each parameter needs a \"name\"");
            }
            parameter.name = item["name"].get<std::string>();
            if (!ReadParameterType(item.value("type", std::string("float")), parameter.type)) {
                return Fail("parameter \"" + parameter.name + "\": the type is float, int, bool or trigger");
            }
            const auto& value = item.value("default", nlohmann::json(0));
            parameter.defaultValue = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f)
                                     : value.is_number() ? value.get<float>()
                                                         : 0.0f;
            if (!names.insert(parameter.name).second) return Fail("parameter \"" + parameter.name + "\" twice");
            out.push_back(parameter);
        }
        return true;
    }

    bool Transition(const nlohmann::json& item, const AnimatorLayer& layer,
                    const std::vector<AnimatorParameter>& parameters, AnimatorTransition& out) {
        std::string to = item.value("to", std::string());
        out.destination = layer.FindState(to);
        if (out.destination < 0) return Fail("a transition goes to \"" + to + "\", which is not a state of its layer");
        out.hasExitTime = item.value("hasExitTime", false);
        out.exitTime = item.value("exitTime", 1.0f);
        out.duration = item.value("duration", 0.0f);
        out.offset = item.value("offset", 0.0f);
        out.canTransitionToSelf = item.value("canTransitionToSelf", false);
        for (const auto& c : item.value("conditions", nlohmann::json::array())) {
            AnimatorCondition condition;
            condition.parameter = c.value("parameter", std::string());
            bool known = false;
            for (const auto& p : parameters) known = known || p.name == condition.parameter;
            if (!known) return Fail("a condition tests \"" + condition.parameter + "\", which is not a parameter");
            if (!ReadConditionMode(c.value("mode", std::string("if")), condition.mode)) {
                return Fail("a condition's mode is if, ifNot, greater, less, equals or notEqual");
            }
            condition.threshold = c.value("threshold", 0.0f);
            out.conditions.push_back(condition);
        }
        if (!out.hasExitTime && out.conditions.empty()) {
            return Fail("a transition to \"" + to + "\" has neither conditions nor an exit time");
        }
        return true;
    }

    bool Blend(const nlohmann::json& item, BlendTree& out) {
        out.parameterX = item.value("parameterX", item.value("parameter", std::string()));
        out.parameterY = item.value("parameterY", std::string());
        for (const auto& motion : item.value("motions", nlohmann::json::array())) {
            BlendMotion blend;
            if (motion.contains("threshold")) {
                blend.position = {motion.value("threshold", 0.0f), 0.0f};
            } else {
                auto p = motion.value("position", nlohmann::json::array({0, 0}));
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    return Fail("a blend motion's position is [x, y]");
                }
                blend.position = {p[0].get<float>(), p[1].get<float>()};
            }
            std::string error;
            blend.clip = ReadClipValue(motion.value("clip", nlohmann::json()), _source, error);
            if (!blend.clip) return Fail(error);
            out.motions.push_back(std::move(blend));
        }
        if (out.motions.empty() || out.parameterX.empty()) return Fail("a blend needs a parameter and motions");
        return true;
    }

    bool State(const nlohmann::json& item, AnimatorState& out) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            return Fail("each state needs a \"name\"");
        }
        out.name = item["name"].get<std::string>();
        out.speed = item.value("speed", 1.0f);
        if (item.contains("clip") && !item["clip"].is_null()) {
            std::string error;
            out.clip = ReadClipValue(item["clip"], _source, error);
            if (!out.clip) return Fail("state \"" + out.name + "\": " + error);
        }
        if (item.contains("blend")) {
            out.blend = std::make_unique<BlendTree>();
            if (!Blend(item["blend"], *out.blend)) return false;
        }
        for (const auto& behaviour : item.value("behaviours", nlohmann::json::array())) {
            if (!behaviour.is_string()) return Fail("state \"" + out.name + "\": behaviours are type names");
            out.behaviours.push_back(behaviour.get<std::string>());
        }
        return true;
    }

    bool Layer(const nlohmann::json& item, const std::vector<AnimatorParameter>& parameters, AnimatorLayer& out) {
        out.name = item.value("name", std::string("Base Layer"));
        out.weight = item.value("weight", 1.0f);
        const auto states = item.value("states", nlohmann::json::array());
        if (!states.is_array() || states.empty()) return Fail("layer \"" + out.name + "\" has no states");
        for (const auto& state : states) {
            out.states.emplace_back();
            if (!State(state, out.states.back())) return false;
            for (size_t i = 0; i + 1 < out.states.size(); ++i) {
                if (out.states[i].name == out.states.back().name) return Fail("state \"" + out.states[i].name + "\" twice");
            }
        }
        for (size_t i = 0; i < states.size(); ++i) {
            for (const auto& t : states[i].value("transitions", nlohmann::json::array())) {
                AnimatorTransition transition;
                if (!Transition(t, out, parameters, transition)) return false;
                out.states[i].transitions.push_back(std::move(transition));
            }
        }
        for (const auto& t : item.value("anyStateTransitions", nlohmann::json::array())) {
            AnimatorTransition transition;
            if (!Transition(t, out, parameters, transition)) return false;
            out.anyStateTransitions.push_back(std::move(transition));
        }
        std::string defaultName = item.value("defaultState", out.states.front().name);
        out.defaultState = out.FindState(defaultName);
        if (out.defaultState < 0) return Fail("the default state \"" + defaultName + "\" is not a state");
        return true;
    }

private:
    const std::string& _source;
    std::string& _error;
};

}  // namespace

int AnimatorLayer::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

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
    auto controller = std::make_shared<AnimatorController>();
    controller->_name = data.value("name", source);
    if (!reader.Parameters(data.value("parameters", nlohmann::json::array()), controller->_parameters)) return nullptr;
    const auto layers = data.value("layers", nlohmann::json::array());
    if (!layers.is_array() || layers.empty()) {
        reader.Fail("an animator controller needs at least one layer");
        return nullptr;
    }
    for (const auto& layer : layers) {
        controller->_layers.emplace_back();
        if (!reader.Layer(layer, controller->_parameters, controller->_layers.back())) return nullptr;
    }
    return controller;
}

bool FieldCodec<std::shared_ptr<AnimatorController>>::Read(const nlohmann::json& value,
                                                           std::shared_ptr<AnimatorController>& out,
                                                           FieldContext& context) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        context.Error("expected the address of an animator controller, found " + value.dump());
        return false;
    }
    out = AssetLoader::Current().Load<AnimatorController>(value.get<std::string>());
    if (!out) {
        context.Error("no animator controller at " + value.dump());
        return false;
    }
    return true;
}

namespace {

[[maybe_unused]] const bool registered = [] {
    AssetLoader::RegisterDataType("AnimatorController",
                                  [](const nlohmann::json& data, const std::string& source, std::string& error) {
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
