/*
 * Tests a Lua condition and, when it holds, requests a template under this object's transform and
 * destroys a named old child. Start waits a random moment on a timer and then calls TriggerLoad,
 * which content can also reach directly or through TriggerWithId. No load is recorded, so each
 * call that passes the test requests another instance.
 */
#include "Scripts/shell/ConditionalLoader.h"

#include <vector>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/Utils/Timer.h"

TEATIME_COMPONENT(ConditionalLoader);

void ConditionalLoader::Reflect(engine::TypeBuilder& type) {
    type.Field("TemplateAddress", &ConditionalLoader::TemplateAddress)
        .Field("UnloadObjName", &ConditionalLoader::UnloadObjName)
        .Field("Id", &ConditionalLoader::Id)
        .Field("Condition", &ConditionalLoader::Condition)
        .Message("TriggerLoad", &ConditionalLoader::TriggerLoad)
        .Message("TriggerWithId", &ConditionalLoader::TriggerWithId);
}

int ConditionalLoader::DrawDelayMs() { return BaseDelayMs + engine::Random::Range(1, 100); }

void ConditionalLoader::Start() {
    _delayMs = DrawDelayMs();
    // The timer fires later, so the callback holds a Ref and tests it before use.
    engine::Ref<ConditionalLoader> self(this);
    Timer::Set(this, static_cast<float>(_delayMs) / 1000.0f)->OnEnd([self] {
        if (self) self->TriggerLoad();
    });
}

void ConditionalLoader::TriggerLoad() {
    // An empty condition never loads: the Lua test alone would call it true.
    if (TemplateAddress.empty() || Condition.empty()) return;
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    if (!manager || !manager->System().Lua().IsTrue(Condition)) return;
    // Nothing waits for the new object: the old child is looked up and destroyed right after the
    // request.
    engine::AssetLoader::Current().InstantiateAsync(TemplateAddress, &GetTransform());
    if (UnloadObjName.empty()) return;
    if (engine::Transform* old = GetTransform().Find(UnloadObjName)) engine::GameObject::Destroy(&old->GetGameObject());
}

void ConditionalLoader::TriggerWithId(const std::string& id) {
    std::vector<ConditionalLoader*> loaders;
    GetGameObject().GetComponents(loaders);
    // Several loaders can share one object. The first with this Id is triggered and ends the
    // search, even if its condition then refuses.
    for (ConditionalLoader* loader : loaders) {
        if (loader->Id != id) continue;
        loader->TriggerLoad();
        return;
    }
}
