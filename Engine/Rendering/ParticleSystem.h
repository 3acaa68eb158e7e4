#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/Gradient.h"
#include "Engine/Rendering/RendererComponent.h"
#include "Engine/Rendering/Sprite.h"

namespace engine {

class TypeBuilder;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
};

// A simple emitter: particles leave the object's position in a cone around
// `Direction`, fall with gravity, change colour and size over their life and
// live in world space. The ParticleSystemRenderer on the same object (added
// when missing) draws them.
class ParticleSystem : public Component {
public:
    static void Reflect(TypeBuilder& type);

    void Play();
    // Ends emission; with `clear` the live particles go too.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Not playing and no particle left.
    bool IsStopped() const { return !_playing && _particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    float Time() const { return _time; }

    // Advances the particles; the renderer calls it once a frame.
    void Simulate(float seconds);

    float EmissionRate = 10;  // particles per second while emitting
    int Burst = 0;            // particles emitted at once on Play
    float Duration = 5;
    bool Loop = true;
    bool PlayOnAwake = true;
    float StartLifetime = 1;
    float StartSpeed = 1;
    float StartSize = 0.2f;
    Color StartColor = Color::White();
    float GravityModifier = 0;
    int MaxParticles = 100;
    glm::vec3 Direction{0, 1, 0};
    float SpreadAngle = 25;  // degrees either side of `Direction`
    Gradient ColorOverLifetime;
    AnimationCurve SizeOverLifetime;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Particle> _particles;
    float _time = 0;
    float _emitDebt = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _autoPlayed = false;
};

// Draws the particles of the ParticleSystem on its object as quads facing
// the camera: the sprite's texture, else the material's "_MainTex", else
// plain squares of the particles' colour.
class ParticleSystemRenderer : public RendererComponent {
public:
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

    Bounds GetBounds(const Camera* camera = nullptr) const override;
    void Submit(RenderContext& context) override;

private:
    std::shared_ptr<Sprite> _sprite;
};

}  // namespace engine
