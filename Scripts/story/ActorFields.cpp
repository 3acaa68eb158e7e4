/*
 * Reads and writes one actor's state fields in the conversation system's Lua table, and looks the
 * same actor up in that system's database. The constructors settle the system pointer once, and
 * the instance methods work through it and the actor name. Reads test the pointer and fall back to
 * a default, while the setters pass through Writable first. No field value is cached here, so each
 * read asks Lua again.
 */
#include "Scripts/story/ActorFields.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Scripts/Constants.h"

namespace {

using Fields = Constants::ActorFieldNames;
constexpr const char* actorTable = "Actor";

// Null until the manager exists and is initialized. The constructor keeps the result, so an object
// made too early stays without a system even after the manager starts.
engine::DialogueSystem* LiveSystem() {
    auto* manager = engine::DialogueManager::Instance();
    return manager && manager->IsInitialized() ? &manager->System() : nullptr;
}

}  // namespace

ActorFields::ActorFields(std::string actorName) : _system(LiveSystem()), _actorName(std::move(actorName)) {}

ActorFields::ActorFields(engine::DialogueSystem& system, std::string actorName)
    : _system(&system), _actorName(std::move(actorName)) {}

// Gate for the setters. An empty actor name blocks a write too, and a missing system is the reason
// reported when both are absent.
bool ActorFields::Writable(std::string_view field) const {
    if (!_system || _actorName.empty()) {
        engine::Log::Warning("Actor field " + std::string(field) + " of '" + _actorName +
                             "' not written: " + (_system ? "no actor name" : "the conversation system is not running"));
        return false;
    }
    return true;
}

std::string ActorFields::State() const {
    return _system ? _system->Lua().GetField(actorTable, _actorName, Fields::State).AsText() : std::string();
}

void ActorFields::SetState(std::string_view state) {
    if (Writable(Fields::State)) {
        _system->Lua().SetField(actorTable, _actorName, Fields::State, engine::DialogueValue::Text(std::string(state)));
    }
}

std::int64_t ActorFields::StateDayNumber() const {
    return _system ? _system->Lua().GetField(actorTable, _actorName, Fields::StateDayNumber).AsInteger() : 0;
}

void ActorFields::SetStateDayNumber(std::int64_t day) {
    if (Writable(Fields::StateDayNumber)) {
        _system->Lua().SetField(actorTable, _actorName, Fields::StateDayNumber, engine::DialogueValue::Integer(day));
    }
}

double ActorFields::StateTimeOfDay() const {
    double value = _system ? _system->Lua().GetField(actorTable, _actorName, Fields::StateTimeOfDay).AsFloat() : 0;
    // NaN or an infinity held in the table reads as 0, so callers get a finite number.
    return std::isfinite(value) ? value : 0;
}

void ActorFields::SetStateTimeOfDay(float timeOfDay) {
    if (Writable(Fields::StateTimeOfDay)) {
        _system->Lua().SetField(actorTable, _actorName, Fields::StateTimeOfDay, engine::DialogueValue::Float(timeOfDay));
    }
}

void ActorFields::EnterState(std::string_view state, std::int64_t dayNumber, float timeOfDay) {
    // Three separate writes, each with its own check: without a system this logs three warnings
    // and stores nothing.
    SetState(state);
    SetStateDayNumber(dayNumber);
    SetStateTimeOfDay(timeOfDay);
}

const engine::DialogueActor* ActorFields::Record() const {
    return _system ? _system->Database().ActorByName(_actorName) : nullptr;
}

int ActorFields::ActorId() const {
    const engine::DialogueActor* actor = Record();
    return actor ? actor->Id : 0;
}

std::string ActorFields::LocalizedName(const std::string& languageCode) const {
    const engine::DialogueActor* actor = Record();
    // Record is null for want of a system as well as for an unknown actor; both give the raw name.
    return actor ? actor->LocalizedName(languageCode) : _actorName;
}

std::string ActorFields::NameOfId(const engine::DialogueSystem& system, int id) {
    const engine::DialogueActor* actor = system.Database().ActorById(id);
    return actor ? actor->Name : std::string();
}

std::string ActorFields::ConversationTitle(std::string_view stateConversation, std::string_view actorName) {
    return std::string(stateConversation.empty() ? actorName : stateConversation);
}
