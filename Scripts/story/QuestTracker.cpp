/*
 * Keeps the HUD's list of quests in step with the quest log. After a delay Init lists the quests;
 * from then on Tick checks entry conditions about once a second and writes successes to the log,
 * while the state messages add, remove or redraw items. An item is made asynchronously: AddToHud
 * records the quest first and ItemArrived fills in the object later, so a record may have no item
 * or entries for a while. The records in _questList are shared by all these paths, and changing
 * the list invalidates pointers into it.
 */
#include "Scripts/story/QuestTracker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/FieldContext.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/TimeController.h"

TEATIME_COMPONENT(QuestTracker);

using engine::QuestState;

namespace {

// Child names looked up in the quest item: TitleBar holds Title, Owner and Foldout; Objectives
// holds Objective, which holds Active and Normal. Most lookups skip a missing child without a log
// line, so a renamed child simply stops being updated.
constexpr const char* TitleBar = "TitleBar";
constexpr const char* TitleText = "Title";
constexpr const char* OwnerImage = "Owner";
constexpr const char* Objectives = "Objectives";
constexpr const char* Objective = "Objective";
constexpr const char* ActiveMarker = "Active";
constexpr const char* NormalMarker = "Normal";
constexpr const char* Foldout = "Foldout";
constexpr const char* QuestCategory = "Quest";
constexpr const char* ApplyLanguage = "ApplyLanguage";

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    engine::Transform* found = parent.GetTransform().Find(name);
    return found ? &found->GetGameObject() : nullptr;
}

// Falls back to "en" while the conversation system is not running.
std::string Language() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? manager->System().Localization().Language() : std::string("en");
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

QuestTracker* QuestTracker::_instance = nullptr;

void QuestTracker::Reflect(engine::TypeBuilder& type) {
    type.Field("Container", &QuestTracker::Container)
        .Field("UI", &QuestTracker::UI)
        .Field("Title", &QuestTracker::Title)
        .Field("QuestActions", &QuestTracker::QuestActions)
        .Field("QuestEvents", &QuestTracker::QuestEvents)
        .Field("TeashopQuest", &QuestTracker::TeashopQuest)
        .Message("OnQuestStateChange", &QuestTracker::OnQuestStateChange)
        .Message("OnQuestEntryStateChange", &QuestTracker::OnQuestEntryStateChange)
        .Message("TitleClicked", &QuestTracker::TitleClicked);
}

QuestTracker* QuestTracker::Instance() { return _instance; }

void QuestTracker::Awake() { _instance = this; }

// The manager outlives the HUD (it is made before the base scene), so it is
// there by the first frame.
void QuestTracker::Start() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        manager->AddQuestListener(&GetGameObject());
        // Remembered so that OnDestroy takes off only a listener that was really added.
        _listening = true;
    }
    engine::Ref<QuestTracker> self(this);
    // The component may be gone when the timer ends, so the callback holds a checked reference
    // instead of this.
    Timer::Set(this, InitDelay)->OnEnd([self] {
        if (self) self->Init();
    });
}

void QuestTracker::OnDestroy() {
    // Cleared only if it still points here; a tracker that woke later keeps its place.
    if (_instance == this) _instance = nullptr;
    if (!_listening) return;
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        manager->RemoveQuestListener(&GetGameObject());
    }
}

// Null until the manager is initialised, so callers check it each time. A non-null result also
// means the manager exists, which Tick and AddToHud rely on when they use it unchecked.
engine::QuestLog* QuestTracker::Log() const {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? &manager->System().Quests() : nullptr;
}

// The pointer goes into _questList and is good only until a record is added or removed.
QuestTracker::Quest* QuestTracker::Find(const std::string& quest) {
    auto found = std::find_if(_questList.begin(), _questList.end(), [&](const Quest& q) { return q.Name == quest; });
    return found == _questList.end() ? nullptr : &*found;
}

void QuestTracker::Init() {
    engine::QuestLog* log = Log();
    std::vector<std::string> active = log ? log->GetAllQuests() : std::vector<std::string>{};
    if (engine::GameObject* hud = engine::GameObject::FindWithTag(Constants::UI::HudTag)) hud->BroadcastMessage(ApplyLanguage);
    for (const std::string& quest : active) AddToHud(quest);
    if (active.empty()) Hide();
    else if (!_isHidden) Show();
    // Set last, because Update runs no Tick before the list has been filled.
    _isReady = true;
}

void QuestTracker::Update() {
    _aSecond -= engine::Time::DeltaTime();
    if (_aSecond > 0 || !_isReady) return;
    // Set back to 1 rather than increased by 1, so a long frame of three seconds leads to one
    // Tick, not three. If the time ran out before Init, the first Tick comes with the next Update
    // after it.
    _aSecond = 1;
    Tick();
}

// Every entry of every quest is looked at, none skipped once one is open.
void QuestTracker::Tick() {
    _questSuccessList.clear();
    engine::QuestLog* log = Log();
    if (!log) return;
    engine::LuaEnvironment& lua = engine::DialogueManager::Instance()->System().Lua();
    // The loop goes over copied names, so a change to _questList while conditions run or states
    // are set can't break it.
    std::vector<std::string> names;
    for (const Quest& quest : _questList) names.push_back(quest.Name);
    for (const std::string& quest : names) {
        int count = log->GetEntryCount(quest);
        // A quest without entries is skipped, so it is never completed from here.
        if (count < 1) continue;
        bool allDone = true;
        for (int entry = 1; entry <= count; ++entry) {
            if (log->GetEntryState(quest, entry) == QuestState::Success) continue;
            // Conditions are code: only the database's own, never a save's.
            std::string condition =
                log->GetShippedField(quest, Constants::QuestFieldNames::SuccessPrefix + std::to_string(entry)).AsText();
            // An entry without a condition can't succeed here and keeps the quest open until
            // something else sets it. With entry 1 done, entry 2's condition true and entry 3's
            // condition empty, entry 2 becomes Success and allDone ends false.
            if (!condition.empty() && lua.IsTrue(condition)) {
                log->SetEntryState(quest, entry, QuestState::Success);
            } else {
                allDone = false;
            }
        }
        if (allDone && log->GetField(quest, Constants::QuestFieldNames::AutoSuccess).AsBool()) {
            _questSuccessList.push_back(quest);
        }
    }
    // Quests are completed only after every entry has been looked at, so no condition in this pass
    // sees a quest state set by this line.
    for (const std::string& quest : _questSuccessList) log->SetQuestState(quest, QuestState::Success);
}

void QuestTracker::AddToHud(const std::string& quest) {
    engine::QuestLog* log = Log();
    engine::GameObject* parent = UI.Get();
    // A quest already listed is left alone, even if its item is still loading.
    if (!log || Find(quest)) return;
    Quest record;
    record.Name = quest;
    // The serial tells this request from a later one for the same name. RefreshUI removes and adds
    // a quest in one go: if the old record had serial 3 and the new one has 4, the load begun for
    // 3 must not fill in 4.
    record.Serial = _nextSerial++;
    // Listed before the load is requested, so ItemArrived can find the record however soon it is
    // called.
    _questList.push_back(record);

    std::string icon;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    std::int64_t owner = log->GetField(quest, Constants::QuestFieldNames::Owner).AsInteger();
    for (const auto& actor : manager->System().Database().Actors()) {
        if (actor.Id != owner) continue;
        icon = OwnerIconAddress;
        // Puts the actor's name in lower case where the address has its three characters "{0}": an
        // actor "Savi" gives "savi". With no matching actor the icon stays empty and the item
        // keeps the picture it came with.
        icon.replace(icon.find("{0}"), 3, Lower(actor.Name));
    }
    engine::Ref<QuestTracker> self(this);
    std::uint64_t serial = record.Serial;
    auto made = engine::AssetLoader::Current().InstantiateAsync(ItemTemplate, parent ? &parent->GetTransform() : nullptr);
    // The callback holds the load handle to read its result. If the tracker is gone by then,
    // nobody else would own the new item, so it is destroyed here.
    made.OnCompleted([self, made, serial, icon] {
        engine::GameObject* item = made.Result().Get();
        if (self) self->ItemArrived(serial, item, icon);
        else if (item) engine::GameObject::Destroy(item);
    });
}

void QuestTracker::ItemArrived(std::uint64_t serial, engine::GameObject* item, const std::string& icon) {
    auto found = std::find_if(_questList.begin(), _questList.end(), [&](const Quest& q) { return q.Serial == serial; });
    // The quest was removed while its item was loading, so the item has no record to belong to.
    if (found == _questList.end()) {
        if (item) engine::GameObject::Destroy(item);
        return;
    }
    engine::QuestLog* log = Log();
    // After a failed load the record stays without an item; the quest still counts as listed and
    // Tick goes on checking it.
    if (!item || !log) return;
    // This reference points into _questList, so nothing in the rest of the method may add or
    // remove records.
    Quest& quest = *found;
    quest.Item = engine::Ref<engine::GameObject>(item);
    engine::GameObject* bar = Child(*item, TitleBar);
    if (bar) {
        if (engine::GameObject* title = Child(*bar, TitleText)) {
            if (auto* text = title->GetComponent<engine::UIText>()) text->SetText(log->GetTitle(quest.Name, Language()));
        }
        engine::GameObject* owner = Child(*bar, OwnerImage);
        auto* picture = owner ? owner->GetComponent<engine::UIImage>() : nullptr;
        if (picture && !icon.empty()) {
            // Waits for the sprite, so a slow load holds up this call.
            auto sprite = engine::AssetLoader::Current().LoadAsync<engine::Sprite>(icon).WaitForCompletion();
            if (sprite) picture->SetSprite(sprite);
        }
        if (auto* button = bar->GetComponent<engine::Button>()) {
            engine::Ref<QuestTracker> self(this);
            engine::Ref<engine::GameObject> barRef(bar);
            // The listener may outlive the tracker or the bar, so both are checked on each click.
            button->OnClick().AddListener([self, barRef] {
                if (self && barRef) self->ToggleQuest(*barRef, false);
            });
        }
    }
    engine::GameObject* objectives = Child(*item, Objectives);
    engine::GameObject* first = objectives ? Child(*objectives, Objective) : nullptr;
    int count = log->GetEntryCount(quest.Name);
    for (int entry = 1; entry <= count && first; ++entry) {
        // The item brings one objective line, used for entry 1 and copied for the others: three
        // entries give the original and two copies. Each copy is then set up afresh, so nothing
        // shown on the first line carries over.
        engine::GameObject* line = entry == 1 ? first : engine::GameObject::Instantiate(*first, &objectives->GetTransform());
        SetUpQuestEntry(quest.Name, entry, *line);
        // Kept in order, so Entries[0] is entry 1; RefreshQuestEntry and SetTrackedEntry count on
        // this.
        quest.Entries.push_back(Quest{std::to_string(entry), engine::Ref<engine::GameObject>(line), {}, 0});
    }
    if (first && count < 1) first->SetActive(false);
}

// Draws one line from the log's present state and can be called again at any time. For an active
// entry it also moves the map highlight, so when several are active the last one drawn is the one
// tracked.
void QuestTracker::SetUpQuestEntry(const std::string& quest, int entry, engine::GameObject& line) {
    engine::QuestLog* log = Log();
    if (!log) return;
    QuestState state = log->GetEntryState(quest, entry);
    std::string text = log->GetEntryText(quest, entry, Language());
    // The HUD is hidden while a conversation runs, and a quest it starts is set up then.
    if (auto* label = line.GetComponentInChildren<engine::UIText>(true)) {
        // The text comes fresh from the log each time, so repeated calls don't nest the
        // strike-through tags.
        label->SetText(state == QuestState::Success ? "<s>" + text + "</s>" : text);
    }
    bool active = state == QuestState::Active;
    if (engine::GameObject* marker = Child(line, ActiveMarker)) marker->SetActive(active);
    // The normal marker stands for every state but Active, finished or not.
    if (engine::GameObject* marker = Child(line, NormalMarker)) marker->SetActive(!active);
    if (!active) return;
    std::string location = log->GetField(quest, Constants::QuestFieldNames::LocationPrefix + std::to_string(entry)).AsText();
    if (TimeController* clock = TimeController::Instance()) clock->HighlightMapTarget(location);
    _trackedQuest = quest;
}

// Redraws the lines that have arrived, in list order, which leaves the highlight on the last
// active entry of the last quest that has one. If no entry is active, the highlight is not
// touched.
void QuestTracker::SetTrackedEntry() {
    for (const Quest& quest : _questList) {
        for (size_t i = 0; i < quest.Entries.size(); ++i) {
            if (engine::GameObject* line = quest.Entries[i].Item.Get()) {
                SetUpQuestEntry(quest.Name, static_cast<int>(i) + 1, *line);
            }
        }
    }
}

void QuestTracker::RefreshQuestEntry(const std::string& quest, int entryNumber) {
    Quest* record = Find(quest);
    // Entries is empty until the item arrives, so an early refresh ends here; ItemArrived then
    // reads the current state itself.
    if (!record || entryNumber < 1 || entryNumber > static_cast<int>(record->Entries.size())) return;
    if (engine::GameObject* line = record->Entries[entryNumber - 1].Item.Get()) SetUpQuestEntry(quest, entryNumber, *line);
}

// Drops the record at once while the item is still shrinking, so the same quest can be added again
// with a new item before the old one is gone. An item still loading is destroyed by ItemArrived
// when it comes.
void QuestTracker::RemoveFromHud(const std::string& quest) {
    Quest* record = Find(quest);
    if (!record) return;
    if (engine::GameObject* item = record->Item.Get()) {
        engine::Transform& transform = item->GetTransform();
        glm::vec3 scale = transform.LocalScale();
        // Something else may destroy the item during the tween, so the callback checks its
        // reference first.
        engine::Ref<engine::GameObject> itemRef(item);
        engine::TransformTweens::LocalScale(transform, glm::vec3(scale.x, 0, scale.z), RemoveSeconds).OnComplete([itemRef] {
            if (itemRef) engine::GameObject::Destroy(itemRef.Get());
        });
    }
    if (_trackedQuest == quest) {
        if (TimeController* clock = TimeController::Instance()) clock->RemoveMapHighlight();
    }
    // Comes last because record points at the erased element.
    _questList.erase(std::find(_questList.begin(), _questList.end(), *record));
}

// Active puts a quest on the HUD and logs its start once while it is listed. Any other state,
// Unassigned included, takes it off and is reported as completed, even if it was not listed.
void QuestTracker::OnQuestStateChange(const std::string& quest) {
    engine::QuestLog* log = Log();
    if (!log) return;
    QuestState state = log->GetQuestState(quest);
    if (state == QuestState::Active) {
        if (!Find(quest)) {
            AddToHud(quest);
            OnlinePlayer::LogQuestStart(quest);
        }
    } else {
        RemoveFromHud(quest);
        OnlinePlayer::LogQuestComplete(quest);
        AchievementTracker::Report(QuestCategory, quest, 1);
    }
    RunQuestAction(quest, state);
    // Raised after the HUD and the quest's action have been dealt with, so subscribers find the
    // list already changed.
    OnQuestChange.Raise();
}

// Only the first action of a quest is looked at.
void QuestTracker::RunQuestAction(const std::string& quest, QuestState state) {
    auto action = std::find_if(QuestActions.begin(), QuestActions.end(), [&](const ActionDef& a) { return a.Quest == quest; });
    // A first action meant for another state ends the search; later actions of the same quest are
    // not tried.
    if (action == QuestActions.end() || action->State != state) return;
    if (engine::GameObject* target = engine::GameObject::FindWithTag(action->ToTag)) {
        target->SendMessage(action->SendMessage, {}, engine::SendMessageOptions::RequireReceiver);
    }
}

void QuestTracker::OnQuestEntryStateChange(const std::string& quest) {
    engine::QuestLog* log = Log();
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (log && manager) {
        // The message carries only the quest's name, so the entry number is taken from the
        // manager's last change. It is used only if that change belongs to this quest.
        int entry = manager->LastEntryChange().second;
        if (manager->LastEntryChange().first == quest && log->GetEntryState(quest, entry) == QuestState::Success) {
            RefreshQuestEntry(quest, entry);
            SetTrackedEntry();
        }
    }
    OnQuestChange.Raise();
}

// Rebuilds the items of the active quests in the Tasks group; listed quests of other groups keep
// theirs. With no such task the HUD is hidden and the records stay.
void QuestTracker::RefreshUI() {
    engine::QuestLog* log = Log();
    std::vector<std::string> tasks =
        log ? log->GetAllQuests(engine::QuestStateMask(QuestState::Active), Constants::QuestGroups::Tasks)
            : std::vector<std::string>{};
    if (tasks.empty()) {
        Hide();
        return;
    }
    // Goes over the names from the log, since RemoveFromHud erases from _questList.
    for (const std::string& quest : tasks) RemoveFromHud(quest);
    for (const std::string& quest : tasks) AddToHud(quest);
    Show();
}

bool QuestTracker::CanShowTeaTime() const {
    if (TeashopQuest.empty()) return true;
    engine::QuestLog* log = Log();
    // Without a running quest log the answer is no, unless no quest was named at all.
    return log && log->GetQuestState(TeashopQuest) == QuestState::Success;
}

// The quest added last, whether or not its item has arrived.
std::string QuestTracker::GetLastActiveQuest() const { return _questList.empty() ? std::string() : _questList.back().Name; }

void QuestTracker::Hide() {
    for (const auto& object : {Container, UI, Title}) {
        if (object) object->SetActive(false);
    }
    // Init reads this flag, so hiding before the first fill is kept.
    _isHidden = true;
}

void QuestTracker::Show() {
    for (const auto& object : {Container, UI, Title}) {
        if (object) object->SetActive(true);
    }
    _isHidden = false;
}

void QuestTracker::TitleClicked() {
    engine::EventSystem* events = engine::EventSystem::Current();
    // The message brings no argument, so the title bar is taken to be the object the event system
    // has selected.
    if (engine::GameObject* bar = events ? events->CurrentSelectedGameObject() : nullptr) ToggleQuest(*bar, false);
}

void QuestTracker::ToggleQuest(engine::GameObject& titleBar, bool off) {
    engine::GameObject* arrow = Child(titleBar, Foldout);
    float angle = 0;
    if (arrow) {
        float z = arrow->GetTransform().LocalEulerAngles().z;
        // The arrow's angle is the only record of the fold: 0 is open, 90 is folded. From 0 a call
        // sets 90 and hides the objectives, and the next call sets 0 and shows them; off folds
        // from either angle. The small tolerance allows for rounding in the angle read back.
        angle = (std::abs(z) < 0.01f || off) ? 90.0f : 0.0f;
        arrow->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
    engine::Transform* parent = titleBar.GetTransform().Parent();
    // The objectives are a sibling of the title bar, so they are looked up through the parent.
    engine::Transform* objectives = parent ? parent->Find(Objectives) : nullptr;
    if (objectives) objectives->GetGameObject().SetActive(angle == 0);
}

// No one calls it: a handler that ignores every action, attached once and
// taken off again on every later call.
void QuestTracker::OpenUI() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    if (!_uiIsOpen) {
        player->AttachInput(engine::InputActionHandler::FromFunction(this, [](const engine::InputActionContext&) {}));
        _uiIsOpen = true;
    } else {
        player->DetachInput();
    }
}

namespace engine {

// Fills an action member by member and stops at the first error, so out may be partly written when
// this returns false. Members left out of the JSON keep the values out already had.
bool FieldCodec<QuestTracker::ActionDef>::Read(const nlohmann::json& value, QuestTracker::ActionDef& out,
                                               FieldContext& context) {
    if (!value.is_object()) {
        context.Error("expected a quest action like {\"Quest\": \"q\", \"State\": \"success\"}, found " + value.dump());
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        if (key == "Quest" || key == "SendMessage" || key == "ToTag") {
            if (!field.is_string()) {
                context.Error(key + ": expected a text");
                return false;
            }
            (key == "Quest" ? out.Quest : key == "SendMessage" ? out.SendMessage : out.ToTag) = field.get<std::string>();
        } else if (key == "State") {
            std::optional<QuestState> state =
                ParseQuestState(field.is_string() ? field.get<std::string>() : field.dump());
            if (!state) {
                context.Error("State: no quest state " + field.dump());
                return false;
            }
            out.State = *state;
        } else {
            // Unknown names are errors, so a misspelt member is reported instead of being dropped.
            context.Error("unknown member " + key);
            return false;
        }
    }
    return true;
}

}  // namespace engine
