#include "Scripts/story/QuestTracker.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/online/OnlinePlayer.h"

TEATIME_COMPONENT(QuestTracker);

QuestTracker* QuestTracker::_instance = nullptr;

void QuestTracker::Reflect(engine::TypeBuilder& type) {
    type.Message("OnQuestStateChange", &QuestTracker::OnQuestStateChange)
        .Message("OnQuestEntryStateChange", &QuestTracker::OnQuestEntryStateChange);
}

QuestTracker* QuestTracker::Instance() { return _instance; }

void QuestTracker::Awake() { _instance = this; }

// The manager outlives the HUD (it is made before the base scene), so it is
// there by the first frame.
void QuestTracker::Start() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        manager->AddQuestListener(&GetGameObject());
        _listening = true;
    }
}

void QuestTracker::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    if (!_listening) return;
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        manager->RemoveQuestListener(&GetGameObject());
    }
}

// The backend hears starts and completions, the achievements every other change.
void QuestTracker::OnQuestStateChange(const std::string& quest) {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (manager && manager->System().Quests().GetQuestState(quest) == engine::QuestState::Active) {
        OnlinePlayer::LogQuestStart(quest);
    } else {
        OnlinePlayer::LogQuestComplete(quest);
        AchievementTracker::Report("Quest", quest, 1);
    }
    OnQuestChange.Raise();
}

void QuestTracker::OnQuestEntryStateChange(const std::string&) { OnQuestChange.Raise(); }

void QuestTracker::Hide() {}

void QuestTracker::Show() {}
