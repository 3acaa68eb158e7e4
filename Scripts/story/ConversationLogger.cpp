/*
 * Registers empty handlers for the conversation messages and holds an empty subscription to chosen
 * responses from Start until OnDestroy.
 */
#include "Scripts/story/ConversationLogger.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/Constants.h"

TEATIME_COMPONENT(ConversationLogger);

void ConversationLogger::Reflect(engine::TypeBuilder& type) {
    type.Message(Constants::ConversationMessages::Start, &ConversationLogger::OnConversationStart)
        .Message(Constants::ConversationMessages::End, &ConversationLogger::OnConversationEnd)
        .Message(Constants::ConversationMessages::Line, &ConversationLogger::OnConversationLine);
}

void ConversationLogger::Start() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        // The subscription is stored because it must last beyond this call; without a manager at
        // Start, responses are not hooked at all.
        _responses = manager->System().Conversations().OnResponseSelected.Subscribe([](auto&&...) {});
    }
}

void ConversationLogger::OnDestroy() { _responses.Reset(); }
