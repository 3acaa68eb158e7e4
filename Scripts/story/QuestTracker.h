#pragma once

// The HUD's quest tracker. Until it exists there is no instance; hiding and
// showing it is then nothing.
class QuestTracker {
public:
    static QuestTracker* Instance();
    void Hide();
    void Show();
};
