/*
 * Draws one plant of a bed according to the stage number the bed gives it. SetStage handles the
 * preview and the bare state at once, but hands a real stage to a timer, after which Show changes
 * the sprite. The stage shown and the stage on its way are remembered, so repeated calls with the
 * same number do nothing. Harvest hides the plant and destroys its object shortly after.
 */
#include "Scripts/activities/FarmPlant.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/Timer.h"

TEATIME_COMPONENT(FarmPlant);

namespace {
constexpr const char* SpriteChanged = "SpriteChanged";
}

void FarmPlant::Reflect(engine::TypeBuilder& type) {
    type.Field("Stages", &FarmPlant::Stages)
        .Field("StagesVariants", &FarmPlant::StagesVariants)
        .Field("GhostMaterial", &FarmPlant::GhostMaterial)
        .Field("InventoryKey", &FarmPlant::InventoryKey);
}

void FarmPlant::Start() { Fetch(); }

// Runs on first need, as a bed may set a stage before this plant's Start.
void FarmPlant::Fetch() {
    if (_fetched) return;
    _fetched = true;
    _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _particles = engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>());
    // A preview set up before this first frame has already kept the real one.
    if (!_defaultMaterial && _renderer) _defaultMaterial = _renderer->SharedMaterial();
}

engine::SpriteRenderer* FarmPlant::Renderer() {
    Fetch();
    return _renderer.Get();
}

// Half a unit of z is one layer, and a greater z is drawn further back: z 1.5 gives -6 and z 2
// gives -7.
int FarmPlant::Order(float worldZ) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return static_cast<int>(std::nearbyint(-2.0f * worldZ)) - 3;
}

void FarmPlant::SetOrder() {
    int order = Order(GetTransform().Position().z);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(order);
    engine::Transform& self = GetTransform();
    if (self.ChildCount() == 0) return;
    if (auto* child = self.GetChild(0)->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
        // The first child is drawn just above the plant itself.
        child->SetSortingOrder(order + 1);
    }
}

// Either look, by a coin toss; a variant list shorter than the stages falls
// back on the stage itself.
std::shared_ptr<engine::Sprite> FarmPlant::Pick(size_t index) const {
    bool main = engine::Random::Value() > 0.5f;
    if (!main && index < StagesVariants.size()) return StagesVariants[index];
    return index < Stages.size() ? Stages[index] : nullptr;
}

void FarmPlant::SetStage(int stage) {
    engine::SpriteRenderer* renderer = Renderer();
    if (stage < 0) {
        if (Stages.empty() || !renderer) return;
        renderer->SetSprite(Pick(Stages.size() - 1));
        // Kept before the swap below, so that Show can later give the plant its real material.
        _defaultMaterial = renderer->SharedMaterial();
        if (GhostMaterial) renderer->SetSharedMaterial(GhostMaterial);
        return;
    }
    if (stage == 0) {
        if (renderer) renderer->SetSprite(nullptr);
        // Stages count from 1 but _currentStage from 0, so -1 means that nothing is shown and
        // stage 1 will be accepted.
        _currentStage = -1;
        return;
    }
    // The bed repeats its stage every tick. Without these tests each repeat would pick a new look
    // and play the particles again.
    if (stage - 1 == _currentStage || stage == _pendingStage || stage > static_cast<int>(Stages.size())) return;
    _pendingStage = stage;
    engine::Ref<FarmPlant> self(this);
    // A random delay for each plant makes a bed change plant by plant instead of all at once.
    Timer::Set(this, engine::Random::Range(0.1f, 1.0f))->OnEnd([self, stage] {
        if (self) self->Show(stage);
    });
}

void FarmPlant::Show(int stage) {
    // A later stage may have been requested during the delay; its mark must stay.
    if (_pendingStage == stage) _pendingStage = -1;
    _currentStage = stage - 1;
    if (engine::SpriteRenderer* renderer = Renderer()) {
        if (_defaultMaterial) renderer->SetSharedMaterial(_defaultMaterial);
        renderer->SetSprite(Pick(static_cast<size_t>(stage - 1)));
    }
    GetGameObject().SendMessage(SpriteChanged);
    if (_particles) _particles->Play();
}

void FarmPlant::Harvest() {
    if (_particles) _particles->Play();
    // Invisible at once, while the object stays for half a second so the particles can play.
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->SetColor(engine::Color(0, 0, 0, 0));
    engine::Ref<engine::GameObject> object(&GetGameObject());
    Timer::Set(this, 0.5f)->OnEnd([object] {
        if (object) engine::GameObject::Destroy(object.Get());
    });
}
