/*
 * Emits, moves and draws simple particles. Play starts emission, Simulate advances the live
 * particles and adds new ones, and ParticleSystemRenderer reads the resulting list to build one
 * camera-facing quad for each particle. Positions are in world space, so moving the object affects
 * only where new particles start. Emission and particle life are separate: once emission ends,
 * particles already in the air still need Simulate calls to age and disappear.
 */
#include "Engine/Rendering/ParticleSystem.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/RenderContext.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteGeometry.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::ParticleSystem, ParticleSystem);
TEATIME_COMPONENT_AS(engine::ParticleSystemRenderer, ParticleSystemRenderer);

void ParticleSystem::Reflect(TypeBuilder& type) {
    type.Field("emissionRate", &ParticleSystem::EmissionRate)
        .Field("burst", &ParticleSystem::Burst)
        .Field("duration", &ParticleSystem::Duration)
        .Field("loop", &ParticleSystem::Loop)
        .Field("playOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("startLifetime", &ParticleSystem::StartLifetime)
        .Field("startSpeed", &ParticleSystem::StartSpeed)
        .Field("startSize", &ParticleSystem::StartSize)
        .Field("startColor", &ParticleSystem::StartColor)
        .Field("gravityModifier", &ParticleSystem::GravityModifier)
        .Field("maxParticles", &ParticleSystem::MaxParticles)
        .Field("direction", &ParticleSystem::Direction)
        .Field("spreadAngle", &ParticleSystem::SpreadAngle)
        .Field("colorOverLifetime", &ParticleSystem::ColorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::SizeOverLifetime);
}

void ParticleSystem::Awake() {
    // Adds the drawing half only when the object has none, so a renderer set up beforehand keeps
    // its settings.
    if (!GetComponent<ParticleSystemRenderer>()) GetGameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    Renderer::Current().Register(*this);
    // The flag makes the automatic start happen once; disabling and enabling the component again
    // does not fire another burst.
    if (PlayOnAwake && !_autoPlayed) {
        _autoPlayed = true;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Find can return null, so unregistering is skipped when there is no renderer.
    if (Renderer* renderer = Renderer::Find()) renderer->Unregister(*this);
}

void ParticleSystem::OnDestroy() { OnDisable(); }

// Calling this while already playing keeps the clock and the emission remainder but still fires
// the burst again.
void ParticleSystem::Play() {
    if (!_playing) {
        _time = 0;
        _emitDebt = 0;
    }
    _playing = true;
    _emitting = true;
    if (Burst > 0) Emit(Burst);
}

// Without `clear` the live particles stay and fade out through Simulate.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

// Adds up to `count` particles and drops the rest once MaxParticles is reached. A zero Direction
// falls back to straight up.
void ParticleSystem::Emit(int count) {
    glm::vec3 axis = glm::length(Direction) > 1e-6f ? glm::normalize(Direction) : glm::vec3(0, 1, 0);
    // The cross product with a nearly parallel vector is close to zero, so a steep axis uses x as
    // its helper instead of y. The vectors u and v then span the plane across the axis.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    glm::vec3 v = glm::cross(axis, u);
    glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count && ParticleCount() < MaxParticles; ++i) {
        float tilt = glm::radians(Random::Range(0.0f, SpreadAngle));
        float turn = Random::Range(0.0f, glm::two_pi<float>());
        // As axis, u and v are unit length and perpendicular, so is the heading of unit length,
        // and StartSpeed is the exact initial speed. A SpreadAngle of 0 gives the axis itself;
        // larger angles open a cone around it.
        glm::vec3 heading = axis * std::cos(tilt) + (u * std::cos(turn) + v * std::sin(turn)) * std::sin(tilt);
        Particle particle;
        particle.position = origin;
        particle.velocity = heading * StartSpeed;
        // The lower limit keeps the age / lifetime division in the renderer from dividing by zero.
        particle.lifetime = std::max(StartLifetime, 0.001f);
        particle.size = StartSize;
        particle.color = StartColor;
        _particles.push_back(particle);
    }
}

// Existing particles move before new ones are emitted, so new ones begin at the origin and first
// move on the next step. Zero or negative time does nothing.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    glm::vec3 gravity(0, -9.81f * GravityModifier, 0);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        // Velocity changes first and the new velocity moves the particle, so swapping these two
        // lines would alter the paths.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting) return;
    _time += seconds;
    // The step that reaches Duration emits nothing more. With Loop set this test is skipped and
    // emission goes on.
    if (!Loop && _time >= Duration) {
        _emitting = false;
        _playing = false;
        return;
    }
    // The fraction is carried over so that low rates work at short steps: 10 per second over 0.25
    // s gives 2.5, which emits 2 and keeps 0.5; the next such step has 3.0 and emits 3.
    _emitDebt += EmissionRate * seconds;
    int count = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystemRenderer::Reflect(TypeBuilder& type) {
    RendererComponent::Reflect(type);
    type.Field("sprite", &ParticleSystemRenderer::_sprite);
}

// The box starts at the object's position, so it includes that point even when the particles have
// moved away. Each particle adds its full start size on every side, twice the half size that
// Submit uses before the size curve.
Bounds ParticleSystemRenderer::GetBounds(const Camera*) const {
    auto* system = GetComponent<ParticleSystem>();
    Bounds bounds(GetTransform().Position(), glm::vec3(0.0f));
    if (!system) return bounds;
    for (const Particle& p : system->Particles()) {
        bounds.Encapsulate(p.position - glm::vec3(p.size));
        bounds.Encapsulate(p.position + glm::vec3(p.size));
    }
    return bounds;
}

void ParticleSystemRenderer::Submit(RenderContext& context) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    std::shared_ptr<const Texture> texture = _sprite ? _sprite->GetTexture() : PropertyTexture("_MainTex");
    // The order matches the corners below: bottom left, bottom right, top left, top right, with v
    // = 1 at the bottom. A sprite replaces these with its own coordinates.
    glm::vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    if (_sprite) SpriteGeometry::TextureCoordinates(*_sprite, uv);
    Color tint = PropertyColor("_Color", Color::White());
    bool lit = !SharedMaterial()->HasEffect(EffectUnlit);
    DrawOptions options;
    options.sortingOrder = _sortingOrder;
    glm::vec3 right = context.CameraRight(), up = context.CameraUp();
    for (const Particle& p : system->Particles()) {
        // Simulate removes particles whose age reaches their lifetime, so t stays below 1 for
        // those it leaves.
        float t = p.age / p.lifetime;
        float size = p.size * (system->SizeOverLifetime.Length() > 0 ? system->SizeOverLifetime.Evaluate(t) : 1.0f);
        Color color = p.color * tint * system->ColorOverLifetime.Evaluate(t);
        // Light is sampled at each particle, so a cloud can be bright on one side and dark on the
        // other.
        if (lit) color = color * context.LightAt(p.position);
        glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position - r + u, p.position + r + u};
        // Depth is set anew for each quad, while the other options are shared by the whole system.
        options.depth = context.ToView(p.position).z;
        context.AddWorldQuad(texture, corners, uv, Color32::From(color), options);
    }
}

}  // namespace engine
