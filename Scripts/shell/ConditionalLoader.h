#pragma once

#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// Adds an object to a content scene only when the story allows it: shortly
// after the scene starts, a Lua condition is tested and, when it holds, a
// template is made under this object, replacing an old child when one is
// named. A condition that comes true later loads nothing by itself; content
// calls TriggerLoad or TriggerWithId for that.
class ConditionalLoader : public engine::Component {
public:
    // The wait before the test is BaseDelayMs plus 1 to 99 ms from the game's
    // random, so that loaders of one scene do not all test on one frame.
    static constexpr int BaseDelayMs = 100;

    static void Reflect(engine::TypeBuilder& type);
    // A draw of the wait, in milliseconds: 101 to 199.
    static int DrawDelayMs();

    std::string TemplateAddress;
    std::string UnloadObjName;
    std::string Id;
    std::string Condition;

    void TriggerLoad();
    void TriggerWithId(const std::string& id);

    // The drawn wait of this loader, once it has started.
    int DelayMs() const { return _delayMs; }

    void Start() override;

private:
    int _delayMs = 0;
};
