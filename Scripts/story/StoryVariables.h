#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Dialogue/DialogueValue.h"

namespace engine {
class DialogueSystem;
}

// Typed access to the story variables that the game code reads and writes.
// The values live in the conversation system's Lua store (content may write
// them too, as any kind), so every read converts and falls back to the
// default the database declares when the variable is missing or unusable.
// Make one where it is used: it points into the conversation system, which
// dies with its manager (the return to the title).
class StoryVariables {
public:
    // What the clouds over the quest-log map do ("MapCloudsVisibility").
    enum class MapClouds { Shown, RevealOnce, Hidden };

    // Defaults, the same as the game's database declares.
    static constexpr double DefaultTimeOfDay = 0;
    static constexpr double DefaultTimeOfNight = 0;
    static constexpr std::int64_t DefaultTimeInDay = 720;
    static constexpr double DefaultNightDuration = 240;
    static constexpr double DefaultTimeLimit = 1;
    static constexpr std::int64_t DefaultDayNumber = 0;
    static constexpr std::int64_t DefaultMapCloudsVisibility = 0;

    // Over the live conversation manager's system. Without one, reads give
    // the defaults and writes are dropped with a warning.
    StoryVariables();
    explicit StoryVariables(engine::DialogueSystem& system) : _system(&system) {}

    bool IsAvailable() const { return _system != nullptr; }

    double TimeOfDay() const;
    void SetTimeOfDay(float value);
    double TimeOfNight() const;
    void SetTimeOfNight(float value);
    // Always positive: the clock divides by it.
    std::int64_t TimeInDay() const;
    double NightDuration() const;
    double TimeLimit() const;
    void SetTimeLimit(float value);
    std::int64_t PlayTime() const;
    void SetPlayTime(std::int64_t ticks);
    // Saturates at either end of the 64-bit range.
    void AddPlayTime(std::int64_t ticks = 1);

    // The first day is 0 and is shown as day 1. Counting stops at the
    // largest 64-bit number rather than overflowing (a save may hold it).
    std::int64_t DayNumber() const;
    void SetDayNumber(std::int64_t day);
    std::int64_t ShownDayNumber() const;

    // Empty when never written; the game then takes "Walking".
    std::string PlayerState() const;
    void SetPlayerState(std::string_view state);
    std::string LastSavedScene() const;
    void SetLastSavedScene(std::string_view scene);
    // No save has named a scene yet.
    bool IsNewGame() const { return LastSavedScene().empty(); }
    // A whole number as text; "" when never written.
    std::string DbSavedVersion() const;
    void SetDbSavedVersion(std::string_view version);

    bool ControlsAlertShown() const;
    void SetControlsAlertShown(bool shown);

    // The item key last sold or offered to the conversant, else "none".
    std::string NPCTransactionItem() const;
    void SetNPCTransactionItem(std::string_view itemKey);
    void ClearNPCTransactionItem();

    std::string TutorialsShown() const;
    // Whole names only: "map" is not shown by "minimap|".
    bool TutorialShown(std::string_view name) const;
    // Appends the name and a bar unless it is there; true when appended.
    bool MarkTutorialShown(std::string_view name);

    std::int64_t MapCloudsVisibility() const;
    MapClouds MapCloudsState() const;
    // After the one reveal the clouds stay hidden.
    void SetMapCloudsRevealed();

    // "TimeOfDay" is 1 or more during the night.
    static bool IsNight(double timeOfDay) { return timeOfDay >= 1.0; }

    // Any variable, for names the content owns.
    engine::DialogueValue Get(std::string_view name) const;
    void Set(std::string_view name, const engine::DialogueValue& value);

private:
    double Number(std::string_view name, double fallback) const;
    std::int64_t Whole(std::string_view name, std::int64_t fallback) const;
    std::string Text(std::string_view name, std::string_view fallback = {}) const;

    engine::DialogueSystem* _system;
};
