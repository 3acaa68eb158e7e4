/*
 * Runs the world map window from its creation to its closing. Start stops the clock, takes the
 * player's input and fills the map; Close gives both back and destroys the window. FillMap places
 * the markers and records the names of the items that react to the pointer, and the hover handlers
 * accept only objects with those names. Mouse and stick share one cursor position, which Update
 * moves and passes on to the input system.
 */
#include "Scripts/shell/MapUI.h"

#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/UISpriteShaderProperties.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(MapUI);

using engine::QuestState;

namespace {
constexpr const char* EscapeButton = "Escape";
}  // namespace

void MapUI::Reflect(engine::TypeBuilder& type) {
    type.Field("MapContainer", &MapUI::MapContainer)
        .Field("LabelPopup", &MapUI::LabelPopup)
        .Field("DefaultLocations", &MapUI::DefaultLocations)
        .Field("RezLocationOffset", &MapUI::RezLocationOffset)
        .Message("ButtonPointerEnter", &MapUI::ButtonPointerEnter)
        .Message("ButtonPointerExit", &MapUI::ButtonPointerExit)
        .Message("ButtonClick", &MapUI::ButtonClick)
        .Message("OnEscape", &MapUI::OnEscape)
        .Message("OnInteract", &MapUI::OnInteract);
}

// Only starts the instantiation; the rest of the set-up happens in the new component's own Awake
// and Start.
void MapUI::Open() { engine::AssetLoader::Current().InstantiateAsync(TemplateAddress); }

// The world's x and z become the map's x and y; height is ignored. With an offset of (10, 0), a
// player at x = 7, z = 14 is drawn at (7 / 0.7 + 10, 14 / 0.7) = (20, 20).
glm::vec2 MapUI::MarkerPosition(const glm::vec3& player, glm::vec2 offset) {
    return {player.x / WorldPerMapUnit + offset.x, player.z / WorldPerMapUnit + offset.y};
}

// Null when the container is not set, has no ScrollRect or that has no content; callers must test
// for it.
engine::RectTransform* MapUI::Content() const {
    engine::RectTransform* container = MapContainer.Get();
    auto* scroll = container ? container->GetGameObject().GetComponent<engine::ScrollRect>() : nullptr;
    return scroll ? scroll->Content() : nullptr;
}

void MapUI::Awake() {
    _mapItemsList.clear();
    if (LabelPopup) LabelPopup->GetGameObject().SetActive(false);
}

// Whatever is taken here must be given back in Close, or the clock stays stopped and the player's
// input stays with the map.
void MapUI::Start() {
    TimeController::SetRunning(false);
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->HideAlert();
    if (PlayerController* player = PlayerController::Instance()) {
        player->AttachInput(engine::InputActionHandler(this, &MapUI::HandleInput));
    }
    FillMap();
}

void MapUI::FillMap() {
    engine::RectTransform* content = Content();
    if (!content) return;
    engine::Transform& items = content->GetGameObject().GetTransform();
    engine::Transform* marker = items.Find(RezLocation);
    if (auto* rect = marker ? marker->GetGameObject().GetComponent<engine::RectTransform>() : nullptr) {
        PlayerController* player = PlayerController::Instance();
        // Without a player the marker is placed as if the player stood at the world's origin.
        glm::vec3 at = player ? player->GetTransform().Position() : glm::vec3(0);
        rect->SetAnchoredPosition(MarkerPosition(at, RezLocationOffset));
        glm::vec2 size = content->Rect().Size();
        if (auto* scroll = MapContainer->GetGameObject().GetComponent<engine::ScrollRect>(); scroll && size.x > 0 && size.y > 0) {
            glm::vec2 position = rect->AnchoredPosition();
            // Scrolls towards the marker, taking its position as measured from the content's
            // centre: in content 1000 wide, x = 250 gives 250 / 1000 + 0.5 = 0.75. The size test
            // above keeps out a division by zero.
            scroll->SetNormalizedPosition({position.x / size.x + 0.5f, position.y / size.y + 0.5f});
        }
        auto corners = rect->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. It is worked out
        // after the scroll position is set, so that the cursor starts on the marker where it ends
        // up.
        glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        _cursorPosition = engine::RectTransformUtility::WorldToScreenPoint(*rect, centre);
        if (engine::InputSystem* input = engine::InputSystem::Current()) input->WarpMousePosition(_cursorPosition);
    }

    // Hidden places keep their objects: only their pictures go, so they still answer the pointer.
    _mapItemsList.clear();
    // Must run before the quest markers are added: the copies become children of the same parent,
    // so a later pass would list them twice and hide them.
    for (size_t i = 0; i < items.ChildCount(); ++i) {
        engine::GameObject& child = items.GetChild(i)->GetGameObject();
        _mapItemsList.push_back(child.Name());
        bool shown = std::find(DefaultLocations.begin(), DefaultLocations.end(), child.Name()) != DefaultLocations.end();
        if (auto* picture = child.GetComponent<engine::Graphic>()) picture->SetAlpha(shown ? 1.0f : 0.0f);
    }

    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager || !manager->IsInitialized()) return;
    engine::QuestLog& log = manager->System().Quests();
    int states = engine::QuestStateMask(QuestState::Active) | engine::QuestStateMask(QuestState::Success);
    engine::Transform* questMarker = items.Find(QuestMarker);
    std::string language = manager->System().Localization().Language();
    for (const std::string& quest : log.GetAllQuests(states, QuestGroup)) {
        // The quest's field must hold the exact name of a child of the map content; a quest with
        // no place, or with an unknown one, is skipped.
        std::string place = log.GetFieldText(quest, Constants::QuestFieldNames::MapLocation);
        engine::Transform* location = place.empty() ? nullptr : items.Find(place);
        if (!location) continue;
        // A finished quest lights up the picture of its place and gets no marker of its own.
        if (log.GetQuestState(quest) == QuestState::Success) {
            if (auto* picture = location->GetGameObject().GetComponent<engine::Graphic>()) picture->SetAlpha(1);
            continue;
        }
        if (!questMarker) continue;
        engine::GameObject* copy = engine::GameObject::Instantiate(questMarker->GetGameObject(), &items);
        std::string title = log.GetTitle(quest, language);
        // The copy is named after the quest's title because Listed and the popup both go by the
        // object's name; under the template's name each marker would carry the same label.
        copy->SetName(title);
        _mapItemsList.push_back(title);
        auto* rect = copy->GetComponent<engine::RectTransform>();
        auto* placeRect = location->GetGameObject().GetComponent<engine::RectTransform>();
        if (rect && placeRect) rect->SetAnchoredPosition(placeRect->AnchoredPosition());
        copy->SetActive(true);
        // The loop above gave the template's picture alpha 0 unless it is a default location, so
        // the copy's picture has to be made visible again.
        if (auto* picture = copy->GetComponent<engine::Graphic>()) picture->SetAlpha(1);
    }
}

void MapUI::Update() {
    // The stick's value is a velocity: held fully to one side for half a second, it moves the
    // cursor 1 * 0.5 * 120 = 60 units.
    _cursorPosition += _movement * engine::Time::DeltaTime() * CursorSpeed;
    // Without stick movement the mouse is left alone; warping it every frame would work against a
    // player who uses a real mouse.
    if (_movement == glm::vec2(0)) return;
    // Warping the mouse queues its position, so the UI hovers under a stick as under a mouse.
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->WarpMousePosition(_cursorPosition);
}

// Point and Move are taken in whatever phase they arrive, while Escape counts only once performed.
void MapUI::HandleInput(const engine::InputActionContext& context) {
    const std::string& action = context.actionName;
    if (action == Constants::InputActions::Point) {
        Pointer(context.ReadVector2());
    } else if (action == Constants::InputActions::Move) {
        OnMove(context.ReadVector2());
    } else if (action == Constants::InputActions::Escape && context.Performed()) {
        OnEscape();
    }
}

// Compares names, not objects, so an object that shares its name with a map item passes too.
bool MapUI::Listed(const engine::GameObject* button) const {
    return button && std::find(_mapItemsList.begin(), _mapItemsList.end(), button->Name()) != _mapItemsList.end();
}

void MapUI::Outline(engine::GameObject& button, bool on) {
    // The outline is a ring of its own under the item, so hiding the item's picture leaves it.
    auto* effects = button.GetComponentInChildren<UISpriteShaderProperties>(true);
    if (!effects) return;
    if (on) {
        effects->EnableOutline();
    } else {
        effects->DisableOutline();
    }
}

void MapUI::ButtonPointerEnter(engine::GameObject* button) {
    if (!Listed(button)) return;
    Outline(*button, true);
    engine::RectTransform* popup = LabelPopup.Get();
    engine::RectTransform* content = Content();
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!popup) return;
    popup->GetGameObject().SetActive(true);
    if (content && rect) {
        // The item's position is relative to the content, which scrolls, so the content's own
        // offset is added. Content at (-100, 0) and an item at (250, 40) put the popup at (150,
        // 140), the last 100 being the lift.
        popup->SetAnchoredPosition(content->AnchoredPosition() + rect->AnchoredPosition() + glm::vec2(0, LabelLift));
    }
    if (auto* label = popup->GetGameObject().GetComponentInChildren<engine::UIText>()) {
        engine::DialogueManager* manager = engine::DialogueManager::Instance();
        // Without a dialogue manager the object's name is shown untranslated.
        label->SetText(manager ? manager->GetLocalizedText(button->Name()) : button->Name());
    }
}

void MapUI::ButtonPointerExit(engine::GameObject* button) {
    if (!Listed(button)) return;
    Outline(*button, false);
    if (LabelPopup) LabelPopup->GetGameObject().SetActive(false);
}

void MapUI::ButtonClick(engine::GameObject* button) {
    // "Action" does nothing on the map.
    if (button && button->Name() == EscapeButton) Close();
}

void MapUI::Close() {
    // Both the Escape action and the Escape button lead here, so a second call must do nothing, or
    // the clock and the input would be released twice.
    if (_closed) return;
    _closed = true;
    if (_onClose) _onClose();
    if (PlayerController* player = PlayerController::Instance()) player->DetachInput();
    TimeController::SetRunning(true);
    engine::GameObject::Destroy(&GetGameObject());
}
