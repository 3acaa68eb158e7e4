#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace engine {
class TypeBuilder;
}

// The HUD's quest tracker. It hears the conversation system's quest changes
// and raises OnQuestChange after each, for auto-save and the villagers; the
// tracker's list on screen joins with the quest log.
class QuestTracker : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // The tracker of the loaded HUD, from its creation; none without one.
    static QuestTracker* Instance();

    engine::Event<> OnQuestChange;

    void Hide();
    // Redraws one entry of a tracked quest; the tracker draws no entries yet.
    void RefreshQuestEntry(const std::string& quest, int entryNumber);
    void Show();
    // Whether the day clock may prompt for tea time: the teashop's quest
    // decides once the tracker follows quests; until then always.
    bool CanShowTeaTime() const { return true; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnQuestStateChange(const std::string& quest);
    void OnQuestEntryStateChange(const std::string& quest);

private:
    static QuestTracker* _instance;
    bool _listening = false;
};
