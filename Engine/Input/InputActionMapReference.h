#pragma once

#include <memory>
#include <string>

#include "Engine/Core/FieldCodec.h"

namespace engine {

class InputActionMap;

// A screen's own action map as content names it:
// {"asset": "Input/PlayerControls.inputactions.json", "map": "UI"}.
struct InputActionMapReference {
    std::string asset;
    std::string map;

    bool Empty() const { return asset.empty() || map.empty(); }
    // A new, disabled instance of the map; null (logged) when it cannot be had.
    std::unique_ptr<InputActionMap> Instantiate() const;
};

template <>
struct FieldCodec<InputActionMapReference> {
    static bool Read(const nlohmann::json& value, InputActionMapReference& out, FieldContext& context) {
        if (value.is_null()) {
            out = {};
            return true;
        }
        if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string() || !value.contains("map") ||
            !value["map"].is_string()) {
            context.Error("expected an action map like {\"asset\": \"Input/....inputactions.json\", \"map\": \"UI\"}, "
                          "found " + value.dump());
            return false;
        }
        out.asset = value["asset"].get<std::string>();
        out.map = value["map"].get<std::string>();
        return true;
    }
};

}  // namespace engine
