#pragma once

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Input/InputControlPath.h"
#include "Engine/Input/InputTypes.h"

namespace engine {

// The definitions read from an ".inputactions.json" file: control schemes and
// action maps with their actions and bindings. Immutable once read; action
// maps are instantiated from it (InputActionMap::Create), each with its own state.
class InputActionAsset {
public:
    struct CompositePart {
        std::string part;  // "up", "down", "left", "right" (2DVector); "negative", "positive" (1DAxis)
        InputControlPath path;
    };
    struct Binding {
        std::string composite;  // empty for a plain binding, else "2DVector" or "1DAxis"
        std::optional<InputControlPath> path;  // plain bindings
        std::vector<CompositePart> parts;      // composites
        std::vector<std::string> groups;       // control schemes the binding belongs to; empty means all
        bool InGroup(std::string_view group) const;
    };
    struct Action {
        std::string name;
        InputActionType type = InputActionType::Button;
        InputValueType valueType = InputValueType::Float;
        std::vector<Binding> bindings;
    };
    struct Map {
        std::string name;
        std::vector<Action> actions;
        const Action* FindAction(std::string_view name) const;
    };
    struct ControlScheme {
        std::string name;
        std::string bindingGroup;
        std::vector<InputDeviceKind> devices;
        bool Uses(InputDeviceKind kind) const;
    };

    // Null, with a logged error, when the text is not a usable asset. Entries
    // that are wrong on their own are skipped with a warning.
    static std::shared_ptr<InputActionAsset> Parse(std::string_view json, std::string_view source);
    static std::shared_ptr<InputActionAsset> FromJson(const nlohmann::json& root, std::string_view source);
    static std::shared_ptr<InputActionAsset> LoadFile(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    const std::vector<Map>& Maps() const { return _maps; }
    const std::vector<ControlScheme>& ControlSchemes() const { return _schemes; }
    const Map* FindMap(std::string_view name) const;
    const ControlScheme* FindControlScheme(std::string_view name) const;

private:
    std::string _name;
    std::vector<Map> _maps;
    std::vector<ControlScheme> _schemes;

    friend class InputActionAssetReader;
};

}  // namespace engine
