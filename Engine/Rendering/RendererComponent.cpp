/*
 * Keeps the state that drawable components share and resolves the values they draw with. Property
 * lookups ask the property block first and then the first material, which falls back to the
 * default one. Enabling registers the component with the current renderer. Disabling and
 * destroying take it off the list again, and CachedBounds spares remaking the bounds while nothing
 * they depend on has changed.
 */
#include "Engine/Rendering/RendererComponent.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Renderer.h"

namespace engine {

void RendererComponent::Reflect(TypeBuilder& type) {
    type.Field("sortingOrder", &RendererComponent::_sortingOrder)
        .Field("material", &RendererComponent::_material)
        .Field("materials", &RendererComponent::_materials);
}

// Folds the single material field into the list, in front: A with [B, C] becomes [A, B, C]. The
// field is empty afterwards, so a second call adds nothing.
void RendererComponent::Awake() {
    if (_material) {
        _materials.insert(_materials.begin(), std::move(_material));
        _material.reset();
    }
}

const std::shared_ptr<Material>& RendererComponent::SharedMaterial() const {
    return _materials.empty() || !_materials.front() ? Material::Default() : _materials.front();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    _ownMaterial = false;
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownMaterial = false;
}

std::shared_ptr<Material> RendererComponent::GetMaterial() {
    if (!_ownMaterial) {
        // Copying also covers the default material, so edits to the result never reach the shared
        // default.
        auto copy = std::make_shared<Material>(*SharedMaterial());
        copy->SetName(copy->Name() + " (Instance)");
        SetSharedMaterial(copy);
        // Must follow SetSharedMaterial, which clears this flag; set earlier, each call would make
        // another copy.
        _ownMaterial = true;
    }
    return _materials.front();
}

const MaterialValue* RendererComponent::FindProperty(const std::string& name) const {
    if (const MaterialValue* value = _block.Find(name)) return value;
    return SharedMaterial()->Find(name);
}

Color RendererComponent::PropertyColor(const std::string& name, const Color& fallback) const {
    if (_block.HasVector(name)) return _block.GetColor(name);
    return SharedMaterial()->GetColor(name, fallback);
}

glm::vec4 RendererComponent::PropertyVector(const std::string& name, const glm::vec4& fallback) const {
    if (_block.HasVector(name)) return _block.GetVector(name);
    return SharedMaterial()->GetVector(name, fallback);
}

float RendererComponent::PropertyFloat(const std::string& name, float fallback) const {
    if (_block.HasFloat(name)) return _block.GetFloat(name);
    return SharedMaterial()->GetFloat(name, fallback);
}

std::shared_ptr<Texture> RendererComponent::PropertyTexture(const std::string& name) const {
    if (_block.HasTexture(name)) return _block.GetTexture(name);
    return SharedMaterial()->GetTexture(name);
}

const Bounds& RendererComponent::CachedBounds(const Camera& camera) {
    BoundsCache& cache = _boundsCache;
    // BoundsInputsChanged stands first so that it runs on each call: an override may record what
    // it saw, as SpriteRenderer does.
    bool stale = BoundsInputsChanged() || !cache.valid || GetTransform().ChangeStamp() > cache.madeAt;
    if (!stale && BoundsFaceCamera()) {
        // One camera is remembered, so a renderer that faces the camera is remade whenever a
        // different camera asks.
        stale = cache.camera != &camera || camera.GetTransform().ChangeStamp() > cache.madeAt;
    }
    if (stale) {
        cache.bounds = GetBounds(&camera);
        cache.camera = &camera;
        cache.madeAt = Transform::CurrentStamp();
        cache.valid = true;
        ++cache.stamp;
    }
    return cache.bounds;
}

void RendererComponent::OnEnable() { Renderer::Current().Register(*this); }

void RendererComponent::OnDisable() {
    // Find may return null, for instance when no engine runs; there is then no list to leave.
    if (Renderer* renderer = Renderer::Find()) renderer->Unregister(*this);
    if (_visible) {
        _visible = false;
        OnBecameInvisible();
    }
}

void RendererComponent::OnDestroy() {
    // Cleared without calling OnBecameInvisible, unlike in OnDisable.
    _visible = false;
    if (Renderer* renderer = Renderer::Find()) renderer->Unregister(*this);
}

}  // namespace engine
