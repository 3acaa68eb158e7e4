#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Bounds.h"
#include "Engine/Rendering/Material.h"

namespace engine {

class Camera;
class RenderContext;
class TypeBuilder;

// Base of everything drawn in the world: sprites, meshes, lines, particles,
// terrain. It holds the sorting order, the shared materials and this
// renderer's property block, and whether any camera saw it last frame.
// When that changes, OnBecameVisible / OnBecameInvisible run here and the
// messages of those names go to the object.
class RendererComponent : public Component {
public:
    RendererComponent() = default;
    static void Reflect(TypeBuilder& type);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The first material, or the default one when none is set.
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use;
    // changing it changes no other renderer.
    std::shared_ptr<Material> GetMaterial();

    // Property blocks are copied in and out: reading one, changing it and
    // setting it back keeps the values that others set.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    // The value drawing uses: the block's, else the first material's.
    const MaterialValue* FindProperty(const std::string& name) const;
    Color PropertyColor(const std::string& name, const Color& fallback) const;
    glm::vec4 PropertyVector(const std::string& name, const glm::vec4& fallback) const;
    float PropertyFloat(const std::string& name, float fallback) const;
    std::shared_ptr<Texture> PropertyTexture(const std::string& name) const;

    bool IsVisible() const { return _visible; }

    // World bounds as `camera` sees them (sprites turn to face it); null
    // means the main camera.
    virtual Bounds GetBounds(const Camera* camera = nullptr) const = 0;
    // GetBounds(&camera), kept while the transform (and its parents), the
    // renderer's own data and, for renderers that face it, the camera stand
    // still. BoundsStamp() rises each time they are remade.
    const Bounds& CachedBounds(const Camera& camera);
    std::uint64_t BoundsStamp() const { return _boundsCache.stamp; }
    // Adds this renderer's triangles to the camera's pass.
    virtual void Submit(RenderContext& context) = 0;

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Whether anything besides the transform that the bounds depend on
    // changed since the last call; by default always, so nothing is kept.
    virtual bool BoundsInputsChanged() { return true; }
    // Bounds that turn with the camera are remade when it moves.
    virtual bool BoundsFaceCamera() const { return false; }
    // Renderers whose bounds data change only through setters that call
    // BoundsDataChanged(); the headless frame then leaves them alone while
    // nothing moves. The others are looked at every frame.
    virtual bool ReportsBoundsChanges() const { return false; }
    static void BoundsDataChanged() { ++_dataStamp; }

    int _sortingOrder = 0;

private:
    friend class Renderer;
    static inline std::uint64_t _dataStamp = 0;

    std::shared_ptr<Material> _material;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownMaterial = false;
    MaterialPropertyBlock _block;
    bool _visible = false;
    bool _seenThisFrame = false;

    struct BoundsCache {
        Bounds bounds;
        const Camera* camera = nullptr;
        std::uint64_t madeAt = 0;
        std::uint64_t stamp = 0;
        bool valid = false;
    };
    BoundsCache _boundsCache;
    // The last frustum test, kept while neither the view nor the bounds change.
    struct CullCache {
        const Camera* camera = nullptr;
        std::uint64_t view = 0;
        std::uint64_t bounds = 0;
        bool visible = false;
    };
    CullCache _cull;
};

}  // namespace engine
