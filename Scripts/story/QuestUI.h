#pragma once

// The quest log window. Until it exists, opening only logs.
class QuestUI {
public:
    static void Open();
};
