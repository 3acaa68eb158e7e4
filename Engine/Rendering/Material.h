#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"
#include "Engine/Rendering/MaterialProperties.h"

namespace engine {

// Shading effects a material can ask for, on top of the tint that every
// material applies ("_Color" times the renderer's colour and the lights).
enum MaterialEffect : std::uint32_t {
    EffectNone = 0,
    EffectOutline = 1u << 0,   // "_OutlineColor" ring, "_OutlineWidth" texture pixels wide
    EffectMultiply = 1u << 1,  // texture times "_MultiplyTex" over "_SpriteUVMinMax"
    EffectShadow = 1u << 2,    // "_ShadowColor" silhouette on the ground, leaning by "_Light"
    EffectUnlit = 1u << 3,     // lights do not tint it
};

// Named properties shared by every renderer that uses the material. Changing
// a shared material changes them all; renderers override single values with
// property blocks, or take a copy of their own with RendererComponent::Material.
class Material : public Asset, public MaterialProperties {
public:
    explicit Material(std::string name = "Material", std::uint32_t effects = EffectNone);
    Material(const Material& other) = default;

    // The material of renderers that name none. It is shared by all of them.
    static const std::shared_ptr<Material>& Default();
    // Content of type "Material": {"name", "effects": ["outline", ...],
    // "properties": {"_Color": "#ffffff", "_MainTex": "Sprites/Tree.png", ...}}.
    static std::shared_ptr<Material> Read(const nlohmann::json& data, const std::string& source, std::string& error);
    // The effect of a name ("outline", "multiply", "shadow", "unlit", "tint"),
    // or false when it is unknown.
    static bool EffectFromName(const std::string& name, std::uint32_t& effect);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::uint32_t Effects() const { return _effects; }
    bool HasEffect(MaterialEffect effect) const { return (_effects & effect) != 0; }
    void SetEffects(std::uint32_t effects) { _effects = effects; }

    // "_Color", white when unset.
    Color MainColor() const { return GetColor("_Color", Color::White()); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    // "_MainTex".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

private:
    std::string _name;
    std::uint32_t _effects = EffectNone;
};

}  // namespace engine
