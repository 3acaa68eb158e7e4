/*
 * Logs the tool shed template's address and returns; the three callbacks are neither kept nor
 * called.
 */
#include "Scripts/inventory/TransactionChoiceUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(TransactionChoiceUI);

void TransactionChoiceUI::Reflect(engine::TypeBuilder&) {}

void TransactionChoiceUI::OpenToolShed(OnOpen, OnAction, OnClose) {
    engine::Log::Info(std::string("TransactionChoiceUI: no popup yet for ") + ToolShedTemplate);
}
