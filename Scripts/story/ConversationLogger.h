#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace engine {
class TypeBuilder;
}

// A hook on the conversation system's messages and chosen responses, where
// a developer can put a breakpoint or a log line; it does nothing itself.
class ConversationLogger : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    void Start() override;
    void OnDestroy() override;
    void OnConversationStart() {}
    void OnConversationEnd() {}
    void OnConversationLine() {}

private:
    engine::Subscription _responses;
};
