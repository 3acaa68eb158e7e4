#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/FieldCodec.h"

// One villager's states, in order: later entries win over earlier ones when
// several apply. Content of type "CharacterStatesObject":
// {"type": "CharacterStatesObject", "Name": "Baldev", "TemplateAddress": "...",
//  "States": [{"Name": "Market", "Scene": "World", "WorldPosition": [x, y, z], ...}]}.
// `Name` is the villager's actor name in the conversation database.
class CharacterStatesObject : public engine::Asset {
public:
    static constexpr const char* TypeName = "CharacterStatesObject";

    struct State {
        std::string Name;
        std::string Scene;
        glm::vec3 WorldPosition{0};
        glm::vec3 LocalPlayerPosition{0};
        glm::vec3 LocalTagsPosition{0};
        bool PlayerFlip = false;
        std::string Conditions;
        std::string Pose;
        std::string Conversation;
        bool VisibleAtNight = false;
        bool Exclusive = false;
        bool FreePlayerPosition = false;
        bool NonInteractive = false;
        float BackgroundMusicVolume = 0;
        std::int32_t ExlusivePriority = 0;

        // "World" for a state without a scene of its own.
        const std::string& SceneOrWorld() const;
        // States are the same state when their names are.
        friend bool operator==(const State& a, const State& b) { return a.Name == b.Name; }
    };

    // A field of the wrong kind, a nameless state or a missing villager name
    // fails the file, naming it and the state.
    static std::shared_ptr<CharacterStatesObject> Read(const nlohmann::json& data, const std::string& source,
                                                       std::string& error);

    std::string Name;
    std::string TemplateAddress;
    std::vector<State> States;

    // The first state of that name, or none.
    const State* Find(const std::string& name) const;
};

template <>
struct std::hash<CharacterStatesObject::State> {
    size_t operator()(const CharacterStatesObject::State& state) const noexcept {
        return std::hash<std::string>{}(state.Name);
    }
};

namespace engine {
// Content names a state asset by address; it loads while the object is built.
template <>
struct FieldCodec<std::shared_ptr<CharacterStatesObject>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<CharacterStatesObject>& out, FieldContext& context);
};
}  // namespace engine
