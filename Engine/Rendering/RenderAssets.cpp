// Lets the asset loader hand out textures (".png", ".jpg"), sprites packed in
// them ("Sheet.png[name]", from "Sheet.png.atlas.json") and materials
// (JSON content of type "Material").
#include "Engine/Rendering/RenderAssets.h"

#include <filesystem>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/SpriteAtlas.h"

namespace engine {

namespace {

// Gives a texture the sprites and whole-image defaults described by the atlas file next to it.
// Having no atlas is normal and silent. A broken one is logged and the texture stays usable
// without it, since nothing is set until every step has succeeded.
void ReadAtlasBeside(Texture& texture, const std::string& path) {
    AssetLoader& loader = AssetLoader::Current();
    std::string atlasAddress = path + SpriteAtlas::Suffix;
    if (!loader.Exists(atlasAddress)) return;
    std::string bytes, error;
    nlohmann::json data;
    std::vector<SpriteDefinition> sprites;
    SpriteDefinition whole;
    // Each step needs the result of the one before, and the chain stops at the first failure,
    // whose reason is left in `error`. Parsing takes the texture's dimensions, so the image must
    // be decoded by then.
    if (!loader.ReadBytes(atlasAddress, bytes, error) || !ParseJson(bytes, atlasAddress, data, error) ||
        !SpriteAtlas::Parse(data, texture.Width(), texture.Height(), sprites, whole, error)) {
        Log::Error("Atlas \"" + atlasAddress + "\" is left out: " + error);
        return;
    }
    texture.SetAtlasSprites(std::move(sprites));
    texture.SetWholeSpriteDefaults(whole.pivot, whole.pixelsPerUnit);
}

// Serves both address forms. "Sheet.png[hero]" asks the texture at "Sheet.png" for its sprite
// "hero", while plain "Sheet.png" decodes the bytes into a texture. A null return comes with the
// reason in `error`.
std::shared_ptr<Asset> ReadImage(const AssetSource& source, std::string& error) {
    Address address;
    if (!Address::Parse(source.address, address, error)) return nullptr;
    if (!address.subName.empty()) {
        // The texture is requested from the loader by path alone, so `source.bytes` goes unused on
        // this branch.
        auto texture = AssetLoader::Current().Load<Texture>(address.path);
        if (!texture) {
            error = "\"" + address.path + "\" is not a texture";
            return nullptr;
        }
        auto sprite = texture->MakeAtlasSprite(address.subName);
        if (!sprite) error = "no sprite \"" + address.subName + "\" in the atlas of \"" + address.path + "\"";
        return sprite;
    }
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(source.bytes.data()), source.bytes.size());
    auto texture = Texture::FromBytes(bytes, error);
    if (!texture) {
        error = "\"" + source.address + "\": " + error;
        return nullptr;
    }
    // Has to happen before the texture is handed out, because the branch above looks up sprites by
    // name on the loaded texture.
    ReadAtlasBeside(*texture, address.path);
    texture->SetFollowsTextureQuality(true);
    return texture;
}

std::shared_ptr<Asset> ReadMaterial(const nlohmann::json& data, const std::string& source, std::string& error) {
    return Material::Read(data, source, error);
}

// The variable exists for its initialiser, which registers the readers during static
// initialisation, before any code asks for it.
[[maybe_unused]] const bool registered = [] {
    AssetLoader::RegisterReader(".png", ReadImage);
    AssetLoader::RegisterReader(".jpg", ReadImage);
    AssetLoader::RegisterReader(".jpeg", ReadImage);
    AssetLoader::RegisterDataType("Material", ReadMaterial);
    return true;
}();

// Shared by the three codecs below; `load` turns an address into a pointer, null on failure. Null
// and "" both clear the field and count as success. A value of another type is an error that
// leaves `out` as it was.
template <class T, class Load>
bool ReadAddressField(const nlohmann::json& value, std::shared_ptr<T>& out, FieldContext& context, const char* kind,
                      Load load) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        context.Error(std::string("expected the address of a ") + kind + ", found " + value.dump());
        return false;
    }
    // Assigned before the test, so an address that fails to load leaves the field null instead of
    // keeping its earlier value.
    out = load(value.get<std::string>());
    if (!out) {
        context.Error(std::string("no ") + kind + " at \"" + value.get<std::string>() + "\"");
        return false;
    }
    return true;
}

}  // namespace

// A packed sprite is returned as it is, and a texture is wrapped in a sprite of its whole area. An
// asset of another kind is logged here; when the loader returns nothing, this function adds no
// message.
std::shared_ptr<Sprite> LoadSpriteByAddress(const std::string& address) {
    auto asset = AssetLoader::Current().LoadNow(address);
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) return sprite;
    if (auto texture = std::dynamic_pointer_cast<Texture>(asset)) return texture->MakeSprite();
    if (asset) Log::Error("Asset \"" + address + "\" is not a sprite");
    return nullptr;
}

std::shared_ptr<Texture> LoadTextureByAddress(const std::string& address) {
    auto asset = AssetLoader::Current().LoadNow(address);
    if (auto texture = std::dynamic_pointer_cast<Texture>(asset)) return texture;
    // The reverse of the sprite case: "Sheet.png[hero]" yields the sheet's texture, not a cut-out
    // of the sprite.
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) return sprite->GetTexture();
    if (asset) Log::Error("Asset \"" + address + "\" is not a texture");
    return nullptr;
}

// Unlike the two loaders above, this one accepts no other asset kind in place of the one asked
// for.
std::shared_ptr<Material> LoadMaterialByAddress(const std::string& address) {
    return AssetLoader::Current().Load<Material>(address);
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& value, std::shared_ptr<Sprite>& out,
                                               FieldContext& context) {
    return ReadAddressField(value, out, context, "sprite", LoadSpriteByAddress);
}

bool FieldCodec<std::shared_ptr<Texture>>::Read(const nlohmann::json& value, std::shared_ptr<Texture>& out,
                                                FieldContext& context) {
    return ReadAddressField(value, out, context, "texture", LoadTextureByAddress);
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& value, std::shared_ptr<Material>& out,
                                                 FieldContext& context) {
    return ReadAddressField(value, out, context, "material", LoadMaterialByAddress);
}

}  // namespace engine
