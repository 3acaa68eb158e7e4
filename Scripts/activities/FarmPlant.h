#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Material;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

// One plant on a farm patch: its sprite shows the patch's growth stage. The
// patch drives it; the plant only knows how to show a stage and how to go.
class FarmPlant : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::vector<std::shared_ptr<engine::Sprite>> Stages;
    std::vector<std::shared_ptr<engine::Sprite>> StagesVariants;
    std::shared_ptr<engine::Material> GhostMaterial;
    std::string InventoryKey;

    // Sorting by the plant's own depth, three steps behind what stands at
    // the same z, its child one step in front of it.
    static int Order(float worldZ);
    void SetOrder();
    // Below 0: the preview (the ripe look, see-through); 0: nothing shown;
    // 1 and up: that stage, after a short random delay so a patch's plants
    // do not all change in the same frame.
    void SetStage(int stage);
    // Particles, fade to nothing and gone half a second later.
    void Harvest();

    // The stage shown, or -1.
    int CurrentStage() const { return _currentStage; }

    void Start() override;

private:
    engine::SpriteRenderer* Renderer();
    void Fetch();
    std::shared_ptr<engine::Sprite> Pick(size_t index) const;
    void Show(int stage);

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::ParticleSystem> _particles;
    std::shared_ptr<engine::Material> _defaultMaterial;
    bool _fetched = false;
    int _currentStage = -1;
    // The stage waiting out its delay, so a second request for it is not
    // queued twice.
    int _pendingStage = -1;
};
