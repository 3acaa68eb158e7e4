#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/QuestState.h"
#include "Engine/Input/InputActionHandler.h"

namespace engine {
class GameObject;
class QuestLog;
class TypeBuilder;
}  // namespace engine

// The HUD's quest tracker. It mirrors the active quests of the quest log on
// the HUD (title, owner icon, entry lines, the current entry's place on the
// minimap), completes entries and quests whose success conditions have come
// true (tested once a second, from the shipped database only, never from a
// save), runs the content's quest actions, reports starts and completions,
// and raises OnQuestChange after every quest or entry change for auto-save
// and the villagers. It starts following quests 2 s after its first frame.
//
// A quest is on the HUD from the moment its item is asked for, so a second
// Active change while the item loads makes no second item or start report,
// and an item that arrives for a quest removed meanwhile is destroyed.
class QuestTracker : public engine::Component {
public:
    static constexpr const char* ItemTemplate = "UI/QuestItem.template";
    static constexpr const char* OwnerIconAddress = "PackedTextures/Indicators.png[npc_map_icons-{0}]";
    static constexpr float InitDelay = 2.0f;
    static constexpr float RemoveSeconds = 0.3f;

    // When quest `Quest` reaches `State`, `SendMessage` goes to the object
    // tagged `ToTag`.
    struct ActionDef {
        std::string Quest;
        engine::QuestState State = engine::QuestState::Success;
        std::string SendMessage;
        std::string ToTag;
    };
    // A quest on the HUD; its entries are records of the same kind, named by
    // their number.
    struct Quest {
        std::string Name;
        engine::Ref<engine::GameObject> Item;
        std::vector<Quest> Entries;
        std::uint64_t Serial = 0;
        bool operator==(const Quest& other) const { return Name == other.Name; }
    };

    static void Reflect(engine::TypeBuilder& type);

    // The tracker of the loaded HUD, from its creation; none without one.
    static QuestTracker* Instance();

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::GameObject> Title;
    std::vector<ActionDef> QuestActions;
    // Content data only.
    nlohmann::json QuestEvents;
    std::string TeashopQuest;
    engine::Event<> OnQuestChange;

    void Hide();
    void Show();
    bool IsHidden() const { return _isHidden; }
    bool IsReady() const { return _isReady; }
    void RefreshUI();
    // The teashop's quest is done; with none named, nothing holds tea time back.
    bool CanShowTeaTime() const;
    std::string GetLastActiveQuest() const;
    void RefreshQuestEntry(const std::string& quest, int entryNumber);
    const std::vector<Quest>& Quests() const { return _questList; }
    const std::string& TrackedQuest() const { return _trackedQuest; }
    void TitleClicked();
    void ToggleQuest(engine::GameObject& titleBar, bool off);
    void OpenUI();

    void Init();
    void Tick();
    void AddToHud(const std::string& quest);
    void RemoveFromHud(const std::string& quest);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnQuestStateChange(const std::string& quest);
    void OnQuestEntryStateChange(const std::string& quest);

private:
    engine::QuestLog* Log() const;
    Quest* Find(const std::string& quest);
    void ItemArrived(std::uint64_t serial, engine::GameObject* item, const std::string& icon);
    void SetUpQuestEntry(const std::string& quest, int entry, engine::GameObject& line);
    void SetTrackedEntry();
    void RunQuestAction(const std::string& quest, engine::QuestState state);

    static QuestTracker* _instance;
    std::vector<Quest> _questList;
    std::vector<std::string> _questSuccessList;
    std::string _trackedQuest;
    bool _uiIsOpen = false;
    bool _isReady = false;
    bool _isHidden = false;
    bool _listening = false;
    float _aSecond = 1;
    std::uint64_t _nextSerial = 1;
};

namespace engine {

// {"Quest": "q", "State": "success" (or its number), "SendMessage": "m", "ToTag": "t"}
template <>
struct FieldCodec<QuestTracker::ActionDef> {
    static bool Read(const nlohmann::json& value, QuestTracker::ActionDef& out, FieldContext& context);
};

}  // namespace engine
