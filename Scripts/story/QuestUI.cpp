/*
 * Builds and runs the quest log screen. Start takes over the player's input, and FillList then
 * requests one item per active quest; the items arrive asynchronously, and SetUpQuest fills each
 * one and tags its lines' buttons with quest name and entry number. The later steps work from that
 * tag: ButtonSelected remembers the button, PlaceStar finds the entry's place through it, and
 * OnAction learns from it which quest to act on. Close gives the input back and destroys the
 * screen, and the _closed flag it sets also tells items still loading to discard themselves.
 */
#include "Scripts/story/QuestUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/shell/MapTargets.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/story/DiaryUI.h"
#include "Scripts/story/QuestFields.h"
#include "Scripts/story/StoryVariables.h"

TEATIME_COMPONENT(QuestUI);

using engine::QuestState;

namespace {

// Object names used in the screen's templates. The first two are compared with button names, the
// last two are looked up under the map object, so renaming one in a template needs the same change
// here.
constexpr const char* EscapeButton = "Escape";
constexpr const char* ActionButton = "Action";
constexpr const char* PlayerMarker = "Player";
constexpr const char* StarMarker = "Star";

// The path is relative to the parent and may go down several levels, as in "TitleBar/Title". A
// missing child gives null, which the callers treat as a part the template does without.
engine::GameObject* Child(engine::GameObject& parent, const char* path) {
    engine::Transform* found = parent.GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

// Null until the conversation system is initialized, so the log is fetched anew by each method
// that needs it rather than kept.
engine::QuestLog* Log() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? &manager->System().Quests() : nullptr;
}

std::string Language() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? manager->System().Localization().Language() : std::string("en");
}

// The address is built from the actor's name in lower case: an owner named "Mia" fills the {0} and
// gives "...[npc_map_icons-mia]". The 3 passed to replace is the length of "{0}". An id that
// matches no actor gives an empty string, and SetUpQuest then loads no icon.
std::string OwnerIcon(std::int64_t owner) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager || !manager->IsInitialized()) return {};
    for (const auto& actor : manager->System().Database().Actors()) {
        if (actor.Id != owner) continue;
        std::string name = actor.Name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string icon = QuestUI::OwnerIconAddress;
        icon.replace(icon.find("{0}"), 3, name);
        return icon;
    }
    return {};
}

// A line shows "Active" and hides "Normal", or the reverse.
void Mark(engine::GameObject& line, bool active) {
    if (engine::GameObject* marker = Child(line, "Active")) marker->SetActive(active);
    if (engine::GameObject* marker = Child(line, "Normal")) marker->SetActive(!active);
}

// Passes null through, so it can wrap Child directly without a check in between.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void QuestUI::Reflect(engine::TypeBuilder& type) {
    type.Field("Map", &QuestUI::Map)
        .Field("ItemsContainer", &QuestUI::ItemsContainer)
        .Field("Clouds", &QuestUI::Clouds)
        .Field("MapData", &QuestUI::MapData)
        .Field("MapOffset", &QuestUI::MapOffset)
        .Field("MapFactor", &QuestUI::MapFactor)
        .Message("ButtonSelected", &QuestUI::ButtonSelected)
        .Message("ButtonClick", &QuestUI::ButtonClick);
}

// Only requests the template; the screen sets itself up in Start once the instance exists.
void QuestUI::Open() { engine::AssetLoader::Current().InstantiateAsync(TemplateAddress); }

// World x and z become map x and y. With factor 2 and offset (2, 4), the world point (30, 5, 60)
// lands on (30 / 3 - 2, 60 / 3 - 4) = (8, 16). Factor 0 keeps the world scale, and factor must not
// be -1, which would make the divisor zero.
glm::vec2 QuestUI::CalcPositionOnMap(const glm::vec3& world, glm::vec2 offset, float factor) {
    return {world.x / (factor + 1) - offset.x, world.z / (factor + 1) - offset.y};
}

// Turns the item's distance from the top into a share of the height, snaps it near both ends and
// flips it, since 1 is the top of a scroll view and 0 the bottom. With height 999, an item at -300
// gives 0.3 and so 0.7; one at -100 snaps to the top (1), one at -700 to the bottom (0). The added
// 1 keeps a container of height zero from dividing by zero.
float QuestUI::ScrollPositionFor(float anchoredY, float containerHeight) {
    float c = std::abs(anchoredY) / (containerHeight + 1);
    if (c > 0.6f) c = 1;
    if (c < 0.2f) c = 0;
    return 1 - c;
}

void QuestUI::Start() {
    // Loaded before the list is filled, because selecting a line looks up its place in this data.
    // Without it PlaceStar hides the star.
    if (!MapData.address.empty()) _mapData = engine::AssetLoader::Current().Load<MapTargets>(MapData.address);
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->HideAlert();
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnBlockingUIOpened(true);
        player->AttachInput(engine::InputActionHandler(this, &QuestUI::InputHandler));
    }
    FillList();
    ShowClouds();
}

void QuestUI::ShowClouds() {
    engine::RectTransform* clouds = Clouds.Get();
    if (!clouds) return;
    StoryVariables story;
    switch (story.MapCloudsState()) {
        case StoryVariables::MapClouds::RevealOnce:
            clouds->GetGameObject().SetActive(true);
            // The variable is written as soon as the animation is started, not when it ends, so
            // closing the screen early still uses up the one reveal. The next opening then reads
            // Hidden.
            engine::TransformTweens::LocalScale(clouds->GetTransform(), CloudScale, CloudSeconds).SetDelay(CloudDelay);
            story.SetMapCloudsRevealed();
            break;
        case StoryVariables::MapClouds::Shown:
            clouds->GetGameObject().SetActive(true);
            break;
        case StoryVariables::MapClouds::Hidden:
            clouds->GetGameObject().SetActive(false);
            break;
    }
}

void QuestUI::FillList() {
    engine::QuestLog* log = Log();
    engine::RectTransform* container = ItemsContainer.Get();
    if (!log) return;
    std::vector<std::string> quests = log->GetAllQuests(engine::QuestStateMask(QuestState::Active));
    // One counter shared by all the callbacks below. It holds the full number before the first
    // request, so it reaches zero only when the last request has completed.
    auto remaining = std::make_shared<size_t>(quests.size());
    engine::Ref<QuestUI> self(this);
    for (const std::string& quest : quests) {
        std::string icon = OwnerIcon(log->GetField(quest, Constants::QuestFieldNames::Owner).AsInteger());
        auto made = engine::AssetLoader::Current().InstantiateAsync(ItemTemplate, container ? &container->GetTransform() : nullptr);
        made.OnCompleted([self, made, quest, icon, remaining] {
            engine::GameObject* item = made.Result().Get();
            // Counted down before any of the returns below, so an item that failed to load, or
            // came after closing, is still counted.
            --*remaining;
            // The screen may have been closed or destroyed while the item was loading; nothing
            // else would remove the late item, so it is destroyed here.
            if (!self || self->_closed) {
                if (item) engine::GameObject::Destroy(item);
                return;
            }
            if (!item) return;
            self->SetUpQuest(quest, *item, icon);
            if (*remaining > 0) return;
            // The item that arrives last has its first line selected.
            engine::GameObject* first = Child(*item, "Objectives/Objective");
            if (engine::EventSystem* events = engine::EventSystem::Current(); events && first) {
                events->SetSelectedGameObject(first);
            }
        });
    }
}

// The item template brings one "Objective" line. It serves entry 1, and the further entries get
// copies of it, so a quest with three entries ends up with the original and two copies.
void QuestUI::SetUpQuest(const std::string& quest, engine::GameObject& item, const std::string& icon) {
    engine::QuestLog* log = Log();
    if (!log) return;
    if (engine::GameObject* title = Child(item, "TitleBar/Title")) {
        if (auto* text = title->GetComponent<engine::UIText>()) text->SetText(log->GetTitle(quest, Language()));
    }
    if (engine::GameObject* owner = Child(item, "TitleBar/Owner"); owner && !icon.empty()) {
        // Held as a Ref because the sprite may arrive after the screen, and the image with it, has
        // been destroyed.
        engine::Ref<engine::UIImage> picture(owner->GetComponent<engine::UIImage>());
        engine::AssetLoader::Current().LoadAsync<engine::Sprite>(icon).OnCompleted(
            [picture](std::shared_ptr<engine::Sprite> sprite) {
                if (picture && sprite) picture->SetSprite(std::move(sprite));
            });
    }
    engine::GameObject* objectives = Child(item, "Objectives");
    engine::GameObject* first = objectives ? Child(*objectives, "Objective") : nullptr;
    if (!first) return;
    int count = log->GetEntryCount(quest);
    // Entry numbers start at 1. Copies are taken from the first line after it was filled, so
    // SetUpEntry has to set the text, data and markers again on each line.
    for (int entry = 1; entry <= count; ++entry) {
        engine::GameObject* line =
            entry == 1 ? first : engine::GameObject::Instantiate(*first, &objectives->GetTransform());
        SetUpEntry(quest, entry, *line);
    }
    // Without entries the template's own line would remain with its placeholder content, so it is
    // hidden.
    if (count < 1) first->SetActive(false);
}

// Expects the quest log to exist; SetUpQuest checks that before it calls this.
void QuestUI::SetUpEntry(const std::string& quest, int entry, engine::GameObject& line) {
    engine::QuestLog* log = Log();
    QuestState state = log->GetEntryState(quest, entry);
    std::string text = log->GetEntryText(quest, entry, Language());
    if (auto* button = line.GetComponent<SelectableButton>()) button->Data = EntryData{quest, entry};
    if (auto* label = line.GetComponentInChildren<engine::UIText>()) {
        // Finished entries are struck through with rich text tags: "Buy milk" becomes "<s>Buy
        // milk</s>".
        label->SetText(state == QuestState::Success ? "<s>" + text + "</s>" : text);
    }
    // The marker starts out from the entry's state. From the first selection on it shows the
    // selected line instead, as ButtonSelected clears it on all the lines.
    Mark(line, state == QuestState::Active);
    _questEntries.push_back({quest, entry, engine::Ref<engine::GameObject>(&line)});
}

void QuestUI::ButtonSelected(engine::GameObject* button) {
    // Moving the focus to one of these two buttons must not replace _selectedItem, since OnAction
    // still needs the line that was selected before.
    if (!button || button->Name() == EscapeButton || button->Name() == ActionButton) return;
    auto* selectable = button->GetComponent<SelectableButton>();
    _selectedItem = engine::Ref<SelectableButton>(selectable);
    for (const QuestEntry& entry : _questEntries) {
        if (engine::GameObject* line = entry.Line.Get()) Mark(*line, false);
    }
    Mark(*button, true);
    if (engine::GameObject* map = Map ? &Map->GetGameObject() : nullptr) {
        PlayerController* player = PlayerController::Instance();
        if (auto* marker = RectOf(Child(*map, PlayerMarker)); marker && player) {
            marker->SetAnchoredPosition(CalcPositionOnMap(player->GetTransform().Position()));
        }
    }
    if (selectable) {
        // The pointer form of any_cast gives null when the button carries no EntryData, so the
        // star then stays as it was.
        if (const auto* data = std::any_cast<EntryData>(&selectable->Data)) PlaceStar(*data);
    }
    ScrollTo(*button);
}

void QuestUI::PlaceStar(const EntryData& data) {
    engine::GameObject* map = Map ? &Map->GetGameObject() : nullptr;
    engine::GameObject* star = map ? Child(*map, StarMarker) : nullptr;
    // Entries count from 1, so 0 means no entry; the star is left alone. An entry whose place is
    // empty or not in the map data hides the star instead, so that it does not keep pointing at
    // the previous entry's place.
    if (!star || data.second == 0) return;
    std::string place = QuestFields(data.first).Location(data.second);
    const MapTargets::Location* location = place.empty() || !_mapData ? nullptr : _mapData->Find(place);
    if (!location) {
        star->SetActive(false);
        return;
    }
    star->SetActive(true);
    if (auto* rect = RectOf(star)) rect->SetAnchoredPosition(CalcPositionOnMap(location->Point));
}

void QuestUI::ScrollTo(engine::GameObject& line) {
    engine::RectTransform* container = ItemsContainer.Get();
    if (!container) return;
    // The quest item is the line's parent's parent ("Objectives" sits between).
    engine::Transform* objectives = line.GetTransform().Parent();
    engine::Transform* item = objectives ? objectives->Parent() : nullptr;
    auto* itemRect = item ? item->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* scroll = container->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    if (!itemRect || !scroll) return;
    // Uses the position of the whole quest item, not of the line, so all lines of one quest scroll
    // the list to the same spot.
    float target = ScrollPositionFor(itemRect->AnchoredPosition().y, container->Rect().Size().y);
    engine::UiTweens::VerticalNormalizedPos(*scroll, target, ScrollSeconds);
}

void QuestUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == EscapeButton) {
        Close();
    } else if (button->Name() == ActionButton) {
        OnAction();
    }
}

void QuestUI::InputHandler(const engine::InputActionContext& context) {
    // Other phases of the same input are dropped, so that one press does not act more than once.
    if (!context.Performed()) return;
    const std::string& action = context.actionName;
    if (action == Constants::InputActions::Interact || action == Constants::InputActions::Tap) {
        OnAction();
    } else if (action == Constants::InputActions::Escape || action == Constants::InputActions::QuestLog) {
        Close();
    }
}

void QuestUI::OnAction() {
    SelectableButton* selected = _selectedItem.Get();
    const auto* data = selected ? std::any_cast<EntryData>(&selected->Data) : nullptr;
    if (!data) return;
    QuestFields quest(data->first);
    if (!quest.IsPainting()) return;
    // Copied before Close, because data points into a button that belongs to the screen Close
    // destroys.
    std::string painting = data->first;
    Close();
    DiaryUI::Open(painting, {}, {});
}

void QuestUI::Close() {
    // A second call does nothing, so the player's input is not detached again after another screen
    // may have taken it.
    if (_closed) return;
    _closed = true;
    if (_onClose) _onClose();
    if (PlayerController* player = PlayerController::Instance()) {
        // Undoes what Start did with the player, in reverse order.
        player->DetachInput();
        player->OnBlockingUIOpened(false);
    }
    engine::GameObject::Destroy(&GetGameObject());
}
