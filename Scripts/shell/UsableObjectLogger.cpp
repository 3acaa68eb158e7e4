/*
 * Logs each player callback by name, and switches the object's outline on at enter and off at exit
 * if it has a SpriteShaderProperties.
 */
#include "Scripts/shell/UsableObjectLogger.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Scripts/Utils/SpriteShaderProperties.h"

TEATIME_COMPONENT(UsableObjectLogger);

void UsableObjectLogger::Reflect(engine::TypeBuilder& type) {
    InteractableItem::Reflect(type);
    type.Field("Label", &UsableObjectLogger::Label);
}

void UsableObjectLogger::Write(const char* what) {
    // An empty Label falls back to the object's name, so an unlabelled object named Lamp logs
    // "OnPlayerEnter Lamp".
    engine::Log::Info(std::string(what) + " " + (Label.empty() ? GetGameObject().Name() : Label));
}

void UsableObjectLogger::OnPlayerEnter() {
    Write("OnPlayerEnter");
    if (auto* effects = GetComponent<SpriteShaderProperties>()) effects->EnableOutline();
}

void UsableObjectLogger::OnPlayerExit() {
    Write("OnPlayerExit");
    if (auto* effects = GetComponent<SpriteShaderProperties>()) effects->DisableOutline();
}

void UsableObjectLogger::OnPlayerInteract() {
    ++_interactions;
    Write("OnPlayerInteract");
}
