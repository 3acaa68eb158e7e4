#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine

// The full-screen world map: the player's marker, the places always shown,
// a marker per active task at its place and the places of finished ones lit.
// Hovering any of its items (a stick's cursor warps the mouse, so it hovers
// as a mouse does) outlines it and shows its localised name. While open the
// clock stands still and the map holds the player's input; it is not one of
// the blocking screens.
class MapUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/MapUI.template";
    static constexpr const char* QuestGroup = "Tasks";
    static constexpr const char* RezLocation = "RezLocation";
    static constexpr const char* QuestMarker = "QuestMarker";
    // World units per map unit.
    static constexpr float WorldPerMapUnit = 0.7f;
    static constexpr float CursorSpeed = 120;
    static constexpr float LabelLift = 100;

    static void Reflect(engine::TypeBuilder& type);
    static void Open();
    // The player's marker in the map content's coordinates.
    static glm::vec2 MarkerPosition(const glm::vec3& player, glm::vec2 offset);

    engine::Ref<engine::RectTransform> MapContainer;
    engine::Ref<engine::RectTransform> LabelPopup;
    std::vector<std::string> DefaultLocations;
    glm::vec2 RezLocationOffset{0};

    const std::vector<std::string>& MapItems() const { return _mapItemsList; }
    glm::vec2 CursorPosition() const { return _cursorPosition; }
    engine::RectTransform* Content() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    void FillMap();
    void Pointer(glm::vec2 input) { _cursorPosition = input; }
    void OnMove(glm::vec2 input) { _movement = input; }
    void OnEscape() { Close(); }
    void OnInteract() {}
    void ButtonPointerEnter(engine::GameObject* button);
    void ButtonPointerExit(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);
    void Close();

private:
    void HandleInput(const engine::InputActionContext& context);
    bool Listed(const engine::GameObject* button) const;
    void Outline(engine::GameObject& button, bool on);

    std::function<void()> _onClose;
    glm::vec2 _cursorPosition{0};
    glm::vec2 _movement{0};
    std::vector<std::string> _mapItemsList;
    bool _closed = false;
};
