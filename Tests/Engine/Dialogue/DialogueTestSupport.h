/*
 * Gives the dialogue tests a participant without a game object, plus the path of the demo
 * database. The dialogue system talks to the participant through the DialogueParticipant
 * interface. Tests steer its answers through the public fields and read back what it recorded.
 */
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Dialogue/DialogueParticipant.h"
#include "Engine/Dialogue/DialogueResponse.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Engine/Dialogue/Subtitle.h"
#include "Tests/Support/TestEngine.h"

namespace dialogue_test {

// A participant that keeps every message and method call it receives.
class RecordingParticipant : public engine::DialogueParticipant {
public:
    RecordingParticipant(std::string name, std::string actor, std::set<std::string> methods = {})
        : _name(std::move(name)), _actor(std::move(actor)), _methods(std::move(methods)) {}

    std::string ObjectName() const override { return _name; }
    std::string ActorName() const override { return _actor; }
    bool Alive() const override { return alive; }

    void ReceiveConversationMessage(std::string_view message, const engine::DialogueMessage& payload) override {
        std::string entry(message);
        // The payload decides the suffix, tested from the most specific part down: a menu gives
        // "OnConversationResponseMenu:2", a line gives its text, and the rest give the actor.
        if (payload.Responses) {
            entry += ":" + std::to_string(payload.Responses->size());
        } else if (payload.Line) {
            entry += ":" + payload.Line->Text;
        } else {
            entry += ":" + payload.Actor;
        }
        messages.push_back(entry);
    }
    // Returning false for a method outside the set, without recording it, lets tests play an
    // object that lacks the method.
    bool InvokeMethod(std::string_view method, const std::string* argument) override {
        if (!_methods.count(std::string(method))) {
            return false;
        }
        calls.push_back(std::string(method) + "(" + (argument ? *argument : "") + ")");
        return true;
    }
    engine::SubtitlePanel* CustomSubtitlePanel() const override { return subtitlePanel; }
    engine::ResponseMenuPanel* CustomResponseMenuPanel() const override { return menuPanel; }
    glm::vec3 WorldPosition() const override { return position; }

    std::vector<std::string> messages;
    std::vector<std::string> calls;
    // Both panel pointers are borrowed from the test, which must keep the panels alive while they
    // are set. Null leaves the participant on the default panels.
    engine::SubtitlePanel* subtitlePanel = nullptr;
    engine::ResponseMenuPanel* menuPanel = nullptr;
    glm::vec3 position{0.0f};
    bool alive = true;

private:
    std::string _name;
    std::string _actor;
    std::set<std::string> _methods;
};

inline std::string DemoDatabasePath() { return testing_support::ContentRoot() + "/Dialogue/DemoDatabase.json"; }

}  // namespace dialogue_test
