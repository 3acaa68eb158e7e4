/*
 * Gives typed access to the story variables kept in the conversation system's Lua environment.
 * Getters pass through Get, most of them by way of Number, Whole or Text, which replace an unset
 * value with a default; the two numeric ones also replace unusable values. Setters all end in Set.
 * Without a running conversation system reads see nil and writes are dropped with a warning. No
 * value is cached here, so each read sees what was stored last.
 */
#include "Scripts/story/StoryVariables.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Scripts/Constants.h"

namespace {

using Names = Constants::VariableNames;
using More = Constants::StoryVariableNames;

engine::DialogueSystem* LiveSystem() {
    auto* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? &manager->System() : nullptr;
}

// A text that is not a number, or a number that is not finite, is unusable
// where the game computes with it.
bool UsableNumber(const engine::DialogueValue& value) {
    if (value.IsNil()) {
        return false;
    }
    if (value.GetKind() == engine::DialogueValue::Kind::Text && !engine::ParseDialogueNumber(value.AsText())) {
        return false;
    }
    return std::isfinite(value.AsFloat());
}

// A save may hold any 64-bit number; the counters stop at the ends instead
// of overflowing.
std::int64_t SaturatingAdd(std::int64_t value, std::int64_t more) {
    std::int64_t sum = 0;
    // The builtin reports overflow instead of letting it happen, which would be undefined for
    // signed numbers. A sum can only overflow when both parts have the same sign, so the sign of
    // more tells which end was passed: the maximum plus 1 stays the maximum, the minimum plus -1
    // the minimum.
    if (__builtin_add_overflow(value, more, &sum)) {
        return more > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

// The system is looked up once, here. An object made before the conversation system is initialized
// stays without it, so make one when it is needed rather than keeping it from early on.
StoryVariables::StoryVariables() : _system(LiveSystem()) {}

engine::DialogueValue StoryVariables::Get(std::string_view name) const {
    return _system ? _system->Lua().GetVariable(name) : engine::DialogueValue();
}

void StoryVariables::Set(std::string_view name, const engine::DialogueValue& value) {
    if (!_system) {
        engine::Log::Warning("Story variable " + std::string(name) + " not written: the conversation system is not running");
        return;
    }
    _system->Lua().SetVariable(name, value);
}

// An unset variable is normal and falls back silently; a value that is there but unusable falls
// back with a warning that names it.
double StoryVariables::Number(std::string_view name, double fallback) const {
    engine::DialogueValue value = Get(name);
    if (!UsableNumber(value)) {
        if (!value.IsNil()) {
            engine::Log::Warning("Story variable " + std::string(name) + " holds '" + value.AsText() + "', not a number");
        }
        return fallback;
    }
    return value.AsFloat();
}

// Applies the same check as Number before converting, so infinities and NaN never reach the
// integer conversion.
std::int64_t StoryVariables::Whole(std::string_view name, std::int64_t fallback) const {
    engine::DialogueValue value = Get(name);
    if (!UsableNumber(value)) {
        if (!value.IsNil()) {
            engine::Log::Warning("Story variable " + std::string(name) + " holds '" + value.AsText() + "', not a number");
        }
        return fallback;
    }
    return value.AsInteger();
}

// Only an unset variable takes the fallback; a stored empty text comes back empty.
std::string StoryVariables::Text(std::string_view name, std::string_view fallback) const {
    engine::DialogueValue value = Get(name);
    return value.IsNil() ? std::string(fallback) : value.AsText();
}

double StoryVariables::TimeOfDay() const { return Number(Names::TimeOfDay, DefaultTimeOfDay); }
void StoryVariables::SetTimeOfDay(float value) { Set(Names::TimeOfDay, engine::DialogueValue::Float(value)); }
double StoryVariables::TimeOfNight() const { return Number(Names::TimeOfNight, DefaultTimeOfNight); }
void StoryVariables::SetTimeOfNight(float value) { Set(Names::TimeOfNight, engine::DialogueValue::Float(value)); }

// A day length of zero or less, say -5, is answered with the default. The stored value is left as
// it is, so each further read warns again.
std::int64_t StoryVariables::TimeInDay() const {
    std::int64_t length = Whole(Names::TimeInDay, DefaultTimeInDay);
    if (length <= 0) {
        engine::Log::Warning("Story variable TimeInDay is " + std::to_string(length) + "; a day lasts " +
                             std::to_string(DefaultTimeInDay) + " instead");
        return DefaultTimeInDay;
    }
    return length;
}

double StoryVariables::NightDuration() const {
    double length = Number(More::NightDuration, DefaultNightDuration);
    // NaN would pass this comparison as false, but Number has already replaced it.
    if (length <= 0) {
        engine::Log::Warning("Story variable NightDuration is not positive; the night lasts " +
                             std::to_string(DefaultNightDuration) + " instead");
        return DefaultNightDuration;
    }
    return length;
}

double StoryVariables::TimeLimit() const { return Number(More::TimeLimit, DefaultTimeLimit); }
void StoryVariables::SetTimeLimit(float value) { Set(More::TimeLimit, engine::DialogueValue::Float(value)); }

std::int64_t StoryVariables::PlayTime() const { return Whole(More::PlayTime, 0); }
void StoryVariables::SetPlayTime(std::int64_t ticks) { Set(More::PlayTime, engine::DialogueValue::Integer(ticks)); }
// An unset play time counts as 0, so the first call stores just the ticks added.
void StoryVariables::AddPlayTime(std::int64_t ticks) { SetPlayTime(SaturatingAdd(PlayTime(), ticks)); }

std::int64_t StoryVariables::DayNumber() const { return Whole(Names::DayNumber, DefaultDayNumber); }
void StoryVariables::SetDayNumber(std::int64_t day) { Set(Names::DayNumber, engine::DialogueValue::Integer(day)); }
// Stored days count from 0 and shown days from 1: a stored 0 is shown as day 1.
std::int64_t StoryVariables::ShownDayNumber() const { return SaturatingAdd(DayNumber(), 1); }

std::string StoryVariables::PlayerState() const { return Text(Names::PlayerState); }
void StoryVariables::SetPlayerState(std::string_view state) {
    Set(Names::PlayerState, engine::DialogueValue::Text(std::string(state)));
}

std::string StoryVariables::LastSavedScene() const { return Text(Names::LastSavedScene); }
void StoryVariables::SetLastSavedScene(std::string_view scene) {
    Set(Names::LastSavedScene, engine::DialogueValue::Text(std::string(scene)));
}

std::string StoryVariables::DbSavedVersion() const { return Text(Names::DbSavedVersion); }
void StoryVariables::SetDbSavedVersion(std::string_view version) {
    Set(Names::DbSavedVersion, engine::DialogueValue::Text(std::string(version)));
}

bool StoryVariables::ControlsAlertShown() const { return Get(More::ControlsAlertShown).AsBool(); }
void StoryVariables::SetControlsAlertShown(bool shown) {
    Set(More::ControlsAlertShown, engine::DialogueValue::Bool(shown));
}

// Unset and empty both read as NoTransactionItem, so callers have a single value to test for "no
// item". The setter writes the same marker for an empty key.
std::string StoryVariables::NPCTransactionItem() const {
    std::string key = Text(More::NPCTransactionItem);
    return key.empty() ? More::NoTransactionItem : key;
}
void StoryVariables::SetNPCTransactionItem(std::string_view itemKey) {
    Set(More::NPCTransactionItem,
        engine::DialogueValue::Text(itemKey.empty() ? std::string(More::NoTransactionItem) : std::string(itemKey)));
}
void StoryVariables::ClearNPCTransactionItem() { SetNPCTransactionItem(More::NoTransactionItem); }

std::string StoryVariables::TutorialsShown() const { return Text(More::TutorialsShown); }

// Walks the stored list name by name and compares whole names, so "tea" is not found in a list
// that only holds "teashop".
bool StoryVariables::TutorialShown(std::string_view name) const {
    if (name.empty()) {
        return false;
    }
    std::string shown = TutorialsShown();
    std::string_view rest = shown;
    while (!rest.empty()) {
        size_t bar = rest.find(More::TutorialSeparator);
        // Without a further separator, bar is npos and substr takes all that is left, so a last
        // name with no separator behind it is compared too.
        if (rest.substr(0, bar) == name) {
            return true;
        }
        if (bar == std::string_view::npos) {
            break;
        }
        // Skips the name and its separator, which has to be a single character for the 1 to be
        // right.
        rest.remove_prefix(bar + 1);
    }
    return false;
}

// True only when the name was not in the list yet; a name already there and one that cannot be
// stored both give false.
bool StoryVariables::MarkTutorialShown(std::string_view name) {
    // A name with the separator inside would be read back as two names, and TutorialShown would
    // never find it.
    if (name.empty() || name.find(More::TutorialSeparator) != std::string_view::npos) {
        engine::Log::Warning("Tutorial name '" + std::string(name) + "' cannot be stored");
        return false;
    }
    if (TutorialShown(name)) {
        return false;
    }
    std::string shown = TutorialsShown();
    // A list that does not end in a separator gets one first; otherwise "move" followed by "tea"
    // would merge into "movetea" and both names would be lost.
    if (!shown.empty() && shown.back() != *More::TutorialSeparator) {
        shown += More::TutorialSeparator;
    }
    shown.append(name).append(More::TutorialSeparator);
    Set(More::TutorialsShown, engine::DialogueValue::Text(shown));
    return true;
}

std::int64_t StoryVariables::MapCloudsVisibility() const {
    return Whole(More::MapCloudsVisibility, DefaultMapCloudsVisibility);
}

// Any number other than 0 and 1, negative ones included, means Hidden.
StoryVariables::MapClouds StoryVariables::MapCloudsState() const {
    switch (MapCloudsVisibility()) {
    case 0:
        return MapClouds::Shown;
    case 1:
        return MapClouds::RevealOnce;
    default:
        return MapClouds::Hidden;
    }
}

// The 2 falls into the default case of MapCloudsState, so the clouds stay hidden once they have
// been revealed.
void StoryVariables::SetMapCloudsRevealed() { Set(More::MapCloudsVisibility, engine::DialogueValue::Integer(2)); }
