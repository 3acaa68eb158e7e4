#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class Animator;
class GameObject;
class ItemDefinition;
class SpriteRenderer;
class TypeBuilder;
struct InputActionContext;
}  // namespace engine

class AudioPlay;

// The village hand pump: a small game of strokes that raise the water in the
// pipe; above the spout the water runs into a can, and a can that fills
// hands the player a fresh watering can in place of the ones held. It is the
// farm's source of cans.
class HandPump : public InteractableItem {
public:
    static constexpr const char* RezTemplate = "HandPumpRez.template";
    static constexpr const char* UseAlert = "HandpumpUseAlert";
    static constexpr const char* CanTag = "WateringCan";
    static constexpr float StrokeRise = 0.3f;
    static constexpr float StrokeSeconds = 0.6f;
    static constexpr float FallDelay = 0.08f;
    static constexpr float FallSeconds = 0.6f;
    static constexpr float FillSeconds = 3;
    static constexpr float UsableAgainSeconds = 2;

    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::Animator> WaterAnimator;
    glm::vec3 PlayerPosition{0};
    engine::Ref<engine::GameObject> WaterLevelIndicator;
    engine::Ref<engine::GameObject> WateringCanContainer;
    engine::Ref<engine::SpriteRenderer> WateringCan;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    void InputTrigger(const engine::InputActionContext& context);

    // The press and the release of the pumping button.
    void KeyDown();
    void KeyUp();
    void ExitPump();
    // The can handed out for the cans held; none (logged) when the catalog
    // has no can at all.
    static const engine::ItemDefinition* SwapCans();

    bool Usable() const { return _enableSelection; }
    bool Running() const { return _running; }
    bool StrokeRunning() const { return _stroking; }
    float WaterLevel() const { return _waterLevel; }
    float WaterInCan() const { return _waterInCan; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> SetUp();
    void PumpStep();
    void AddWateringCan();
    void StopWater();
    void Outline(bool on);
    void ShowPlayerSprite(bool shown);

    float _waterLevel = 0;
    float _waterInCan = 0;
    bool _waterReleased = false;
    bool _deliveringWater = false;
    bool _enableSelection = true;
    bool _running = false;
    bool _stroking = false;
    bool _started = false;
    engine::Tween _pumpTween;
    engine::Tween _releaseTween;
    engine::Tween _updateTween;
    engine::Ref<AudioPlay> _audio;
    engine::Ref<AudioPlay> _wateringAudio;
    engine::Ref<engine::Animator> _wateringCanAnimator;
    engine::Ref<engine::Animator> _anim;
};
