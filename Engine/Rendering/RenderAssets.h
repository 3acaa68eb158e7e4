#pragma once

#include <memory>
#include <string>

#include "Engine/Core/FieldCodec.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"

namespace engine {

// The sprite at an address: "Sheet.png[name]" for a packed sprite, or a
// plain image address for a sprite of the whole texture. Null (logged) when
// there is none.
std::shared_ptr<Sprite> LoadSpriteByAddress(const std::string& address);
// The texture at an address; a sprite's address gives its texture.
std::shared_ptr<Texture> LoadTextureByAddress(const std::string& address);
std::shared_ptr<Material> LoadMaterialByAddress(const std::string& address);

// Content names sprites, textures and materials by address (null for none);
// they load while the object is built.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<Sprite>& out, FieldContext& context);
};
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<Texture>& out, FieldContext& context);
};
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<Material>& out, FieldContext& context);
};

}  // namespace engine
