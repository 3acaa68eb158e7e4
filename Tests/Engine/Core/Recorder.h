#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/TypeRegistry.h"

namespace core_tests {

// Every hook call of every Recorder, in order, as "label:Hook".
std::vector<std::string>& Journal();

class Recorder : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type) {
        type.Field("label", &Recorder::label)
            .Field("other", &Recorder::other)
            .Message("Poke", &Recorder::Poke)
            .Message("Say", &Recorder::Say)
            .Message("Count", &Recorder::Count);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (updates == 1) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Poke() { Note("Poke"); }
    void Say(std::string text) { Note("Say " + text); }
    void Count(float amount) { Note("Count " + std::to_string(static_cast<int>(amount))); }
    void NotAMessage() { Note("NotAMessage"); }

    void Note(const std::string& hook) { Journal().push_back((label.empty() ? Name() : label) + ":" + hook); }

    std::string label;
    engine::Ref<engine::GameObject> other;
    int updates = 0;
};

// A component with no per-frame hooks at all.
class Quiet : public engine::Component {};

}  // namespace core_tests

namespace core_tests {

// A component with an event wired in content, and a list of references.
class Switch : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type) { type.Field("onFlip", &Switch::onFlip).Field("lamps", &Switch::lamps); }
    engine::WiredEvent onFlip;
    std::vector<engine::Ref<engine::GameObject>> lamps;
};

}  // namespace core_tests
