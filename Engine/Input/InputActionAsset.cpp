/*
 * Builds an input action asset from JSON and offers lookups by name over the result. Loading runs
 * from file to text to parsed JSON, and then a reader walks down through schemes, maps, actions
 * and bindings, passing each level the object it should fill. A fault at the top gives a logged
 * error and a null asset, while a fault further down costs only the entry concerned, with a
 * warning. Each entry is built as a local value and appended once it is accepted, so rejected ones
 * leave nothing behind.
 */
#include "Engine/Assets/JsonText.h"
#include "Engine/Input/InputActionAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace engine {

using nlohmann::json;

// Reads the JSON form; every check logs with the source's name so a content
// author can find the entry.
class InputActionAssetReader {
public:
    // Keeps only a view of the source name, so the text behind it must outlive the reader.
    // FromJson meets this by using a reader for just one expression.
    explicit InputActionAssetReader(std::string_view source) : _source(source) {}

    std::shared_ptr<InputActionAsset> Read(const json& root) {
        if (!root.is_object()) {
            Log::Error(Prefix() + "the top level is not an object");
            return nullptr;
        }
        auto asset = std::make_shared<InputActionAsset>();
        // A missing or empty name falls back to the source, which for a loaded file is its file
        // name.
        asset->_name = String(root, "name");
        if (asset->_name.empty()) {
            asset->_name = std::string(_source);
        }
        ReadSchemes(root, *asset);
        // Unlike the schemes, which may be absent, the list of maps is required. An empty list is
        // accepted and gives an asset without maps.
        if (!root.contains("maps") || !root["maps"].is_array()) {
            Log::Error(Prefix() + "\"maps\" is missing or not a list");
            return nullptr;
        }
        for (const auto& entry : root["maps"]) {
            ReadMap(entry, *asset);
        }
        return asset;
    }

private:
    std::string Prefix() const { return "Input actions " + std::string(_source) + ": "; }

    // Folds a missing key and a value of another type into the empty string, so a name given as
    // the number 5 is treated like no name at all. Callers therefore need just one check for
    // empty.
    static std::string String(const json& node, const char* key) {
        auto it = node.find(key);
        return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // Accepts one string with groups separated by semicolons, or a list of such strings. "A;;B"
    // gives A and B, since empty pieces are dropped. An empty result matters: InGroup takes it to
    // mean that the binding belongs to every group.
    static std::vector<std::string> Groups(const json& node) {
        std::vector<std::string> groups;
        auto it = node.find("groups");
        if (it == node.end()) {
            return groups;
        }
        auto add = [&](const std::string& text) {
            std::stringstream stream(text);
            std::string group;
            while (std::getline(stream, group, ';')) {
                if (!group.empty()) {
                    groups.push_back(group);
                }
            }
        };
        if (it->is_string()) {
            add(it->get<std::string>());
        } else if (it->is_array()) {
            for (const auto& group : *it) {
                if (group.is_string()) {
                    add(group.get<std::string>());
                }
            }
        }
        return groups;
    }

    void ReadSchemes(const json& root, InputActionAsset& asset) {
        auto it = root.find("controlSchemes");
        if (it == root.end()) {
            return;
        }
        if (!it->is_array()) {
            Log::Warning(Prefix() + "\"controlSchemes\" is not a list; ignored");
            return;
        }
        for (const auto& entry : *it) {
            if (!entry.is_object() || String(entry, "name").empty()) {
                Log::Warning(Prefix() + "a control scheme without a name is skipped");
                continue;
            }
            InputActionAsset::ControlScheme scheme;
            scheme.name = String(entry, "name");
            scheme.bindingGroup = String(entry, "bindingGroup");
            // Bindings refer to the group and not to the scheme's name, so a scheme that gives no
            // group uses its own name as one.
            if (scheme.bindingGroup.empty()) {
                scheme.bindingGroup = scheme.name;
            }
            if (auto devices = entry.find("devices"); devices != entry.end() && devices->is_array()) {
                for (const auto& device : *devices) {
                    InputDeviceKind kind;
                    std::string name = device.is_string() ? device.get<std::string>() : std::string();
                    // kind has no value until the parse succeeds, so it may be read only in this
                    // branch. An unknown device is left out, but the scheme itself is kept.
                    if (ParseDeviceKind(name, kind)) {
                        scheme.devices.push_back(kind);
                    } else {
                        Log::Warning(Prefix() + "scheme \"" + scheme.name + "\" names an unknown device \"" + name +
                                     "\"");
                    }
                }
            }
            asset._schemes.push_back(std::move(scheme));
        }
    }

    void ReadMap(const json& entry, InputActionAsset& asset) {
        if (!entry.is_object() || String(entry, "name").empty()) {
            Log::Warning(Prefix() + "a map without a name is skipped");
            return;
        }
        InputActionAsset::Map map;
        map.name = String(entry, "name");
        // The first map of a given name wins. The test looks at maps already stored in the asset,
        // which is why each map has to be appended before the next one is read.
        if (asset.FindMap(map.name)) {
            Log::Warning(Prefix() + "a second map \"" + map.name + "\" is skipped");
            return;
        }
        if (auto actions = entry.find("actions"); actions != entry.end() && actions->is_array()) {
            for (const auto& action : *actions) {
                ReadAction(action, map);
            }
        }
        asset._maps.push_back(std::move(map));
    }

    void ReadAction(const json& entry, InputActionAsset::Map& map) {
        if (!entry.is_object() || String(entry, "name").empty()) {
            Log::Warning(Prefix() + "map \"" + map.name + "\": an action without a name is skipped");
            return;
        }
        InputActionAsset::Action action;
        action.name = String(entry, "name");
        std::string where = "action \"" + map.name + "/" + action.name + "\"";
        // Names must be unique within one map only; two maps may each have an action with the same
        // name.
        if (map.FindAction(action.name)) {
            Log::Warning(Prefix() + "a second " + where + " is skipped");
            return;
        }
        // Button is the default in the Action struct, so a missing type, "Button" and an unknown
        // type all leave the field alone, and only the unknown one is reported.
        std::string type = String(entry, "type");
        if (type == "Value") {
            action.type = InputActionType::Value;
        } else if (type == "PassThrough") {
            action.type = InputActionType::PassThrough;
        } else if (!type.empty() && type != "Button") {
            Log::Warning(Prefix() + where + " has unknown type \"" + type + "\"; read as Button");
        }
        std::string valueType = String(entry, "valueType");
        if (valueType == "Vector2") {
            // Vector2 is the one name that changes the field. "Float", "Axis" and "Button" are all
            // accepted as the one-number type, which is already the default.
            action.valueType = InputValueType::Vector2;
        } else if (!valueType.empty() && valueType != "Float" && valueType != "Axis" && valueType != "Button") {
            Log::Warning(Prefix() + where + " has unknown value type \"" + valueType + "\"; read as Float");
        }
        if (auto bindings = entry.find("bindings"); bindings != entry.end() && bindings->is_array()) {
            for (const auto& binding : *bindings) {
                ReadBinding(binding, where, action);
            }
        }
        // The action is kept even if none of its bindings could be read, so lookups by name still
        // find it.
        map.actions.push_back(std::move(action));
    }

    void ReadBinding(const json& entry, const std::string& where, InputActionAsset::Action& action) {
        if (!entry.is_object()) {
            Log::Warning(Prefix() + where + ": a binding that is not an object is skipped");
            return;
        }
        InputActionAsset::Binding binding;
        binding.groups = Groups(entry);
        binding.composite = String(entry, "composite");
        // The composite name decides the form: when it is present, only "parts" is read and a
        // "path" beside it is ignored. This keeps the rule the evaluation relies on, that a
        // binding without a path is a composite.
        if (binding.composite.empty()) {
            binding.path = InputControlPath::Parse(String(entry, "path"));
            if (!binding.path) {
                Log::Warning(Prefix() + where + ": binding path \"" + String(entry, "path") + "\" is not valid");
                return;
            }
        } else if (!ReadParts(entry, where, binding)) {
            return;
        }
        action.bindings.push_back(std::move(binding));
    }

    // Fills the parts of a composite and returns false when the whole binding has to be dropped.
    // Bad parts or paths are skipped one at a time, so a 2DVector with only "left" and "right" is
    // still usable.
    bool ReadParts(const json& entry, const std::string& where, InputActionAsset::Binding& binding) {
        static const std::vector<std::string> vectorParts{"up", "down", "left", "right"};
        static const std::vector<std::string> axisParts{"negative", "positive"};
        const std::vector<std::string>* allowed = nullptr;
        if (binding.composite == "2DVector") {
            allowed = &vectorParts;
        } else if (binding.composite == "1DAxis") {
            allowed = &axisParts;
        } else {
            Log::Warning(Prefix() + where + ": unknown composite \"" + binding.composite + "\" is skipped");
            return false;
        }
        auto parts = entry.find("parts");
        if (parts == entry.end() || !parts->is_object()) {
            Log::Warning(Prefix() + where + ": composite without \"parts\" is skipped");
            return false;
        }
        for (const auto& [part, paths] : parts->items()) {
            // Rejecting other names here matters later, because InputAction treats a part name it
            // does not recognise as "right".
            if (std::find(allowed->begin(), allowed->end(), part) == allowed->end()) {
                Log::Warning(Prefix() + where + ": composite part \"" + part + "\" is not known; ignored");
                continue;
            }
            // A part may hold one path or a list of them; a single value is wrapped so that both
            // take the same route. Two paths under "up" become two entries that share the part
            // name.
            std::vector<json> list = paths.is_array() ? paths.get<std::vector<json>>() : std::vector<json>{paths};
            for (const auto& text : list) {
                // An entry that is not a string is passed on as empty text, so it is handled by
                // the same validity check as a badly written path.
                auto path = InputControlPath::Parse(text.is_string() ? text.get<std::string>() : std::string());
                if (path) {
                    binding.parts.push_back({part, *path});
                } else {
                    Log::Warning(Prefix() + where + ": a path of part \"" + part + "\" is not valid; ignored");
                }
            }
        }
        if (binding.parts.empty()) {
            Log::Warning(Prefix() + where + ": composite without usable parts is skipped");
            return false;
        }
        return true;
    }

    std::string_view _source;
};

// A binding without groups belongs to every group. Otherwise the name must match exactly,
// including case.
bool InputActionAsset::Binding::InGroup(std::string_view group) const {
    return groups.empty() || std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool InputActionAsset::ControlScheme::Uses(InputDeviceKind kind) const {
    return std::find(devices.begin(), devices.end(), kind) != devices.end();
}

// Returns a pointer into the map's own list, or null when there is no such action. It stays valid
// only as long as that list is neither changed nor destroyed.
const InputActionAsset::Action* InputActionAsset::Map::FindAction(std::string_view wanted) const {
    for (const auto& action : actions) {
        if (action.name == wanted) {
            return &action;
        }
    }
    return nullptr;
}

// Covers only the step from text to JSON; the shape of the content is judged in FromJson, which
// can also be called directly with JSON that is already parsed.
std::shared_ptr<InputActionAsset> InputActionAsset::Parse(std::string_view text, std::string_view source) {
    json root;
    std::string error;
    if (!ParseJson(text, std::string(source), root, error)) {
        Log::Error("Input actions are not valid JSON: " + error);
        return nullptr;
    }
    return FromJson(root, source);
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const json& root, std::string_view source) {
    // The reader checks types before converting, and an exception that still arises, for example
    // from the JSON library, is logged and becomes a null result. Callers have one kind of failure
    // to handle.
    try {
        return InputActionAssetReader(source).Read(root);
    } catch (const std::exception& error) {
        Log::Error("Input actions " + std::string(source) + ": " + error.what());
        return nullptr;
    }
}

std::shared_ptr<InputActionAsset> InputActionAsset::LoadFile(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser unchanged, without translating line endings on
    // Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Input actions " + path.string() + ": cannot be opened");
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    // Only the file name is passed on as the source, so later messages leave out the folder, while
    // the message for a file that cannot be opened shows the path as given.
    return Parse(text.str(), path.filename().string());
}

const InputActionAsset::Map* InputActionAsset::FindMap(std::string_view wanted) const {
    for (const auto& map : _maps) {
        if (map.name == wanted) {
            return &map;
        }
    }
    return nullptr;
}

// Schemes are not checked for repeated names when read, so if two share a name, the earlier one in
// the file is returned.
const InputActionAsset::ControlScheme* InputActionAsset::FindControlScheme(std::string_view wanted) const {
    for (const auto& scheme : _schemes) {
        if (scheme.name == wanted) {
            return &scheme;
        }
    }
    return nullptr;
}

}  // namespace engine
