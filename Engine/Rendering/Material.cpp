/*
 * Builds materials from JSON and supplies the shared default one. Read checks the outer shape,
 * then hands the effect names to ReadEffects and each property to ReadProperty, which store a bit
 * mask and typed values. The first error stops the load: helpers describe the problem, Read puts
 * the source in front, and the caller gets null instead of a half-filled material.
 */
#include "Engine/Rendering/Material.h"

#include "Engine/Core/FieldCodec.h"
#include "Engine/Rendering/RenderAssets.h"

namespace engine {

Material::Material(std::string name, std::uint32_t effects) : _name(std::move(name)), _effects(effects) {}

// Created on the first call and the same object from then on, so an edit through this pointer
// reaches each renderer that uses it.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Sprites-Default");
    return material;
}

// "tint" is a known name that maps to no bits, so listing it is valid but changes nothing. An
// unknown name leaves `effect` untouched.
bool Material::EffectFromName(const std::string& name, std::uint32_t& effect) {
    if (name == "tint") effect = EffectNone;
    else if (name == "outline") effect = EffectOutline;
    else if (name == "multiply") effect = EffectMultiply;
    else if (name == "shadow") effect = EffectShadow;
    else if (name == "unlit") effect = EffectUnlit;
    else return false;
    return true;
}

namespace {

// Merges the "effects" list and a single "effect" into one mask. With "outline" and "shadow" in
// the list and "unlit" as the single one, the result is 1 | 4 | 8 = 13. Repeated names do no harm,
// as the bits are OR-ed.
bool ReadEffects(const nlohmann::json& data, std::uint32_t& effects, std::string& error) {
    nlohmann::json list = data.contains("effects") ? data["effects"] : nlohmann::json::array();
    if (!list.is_array()) {
        error = "\"effects\" must be a list of names";
        return false;
    }
    if (data.contains("effect")) list.push_back(data["effect"]);
    for (const auto& item : list) {
        std::uint32_t effect = 0;
        if (!item.is_string() || !Material::EffectFromName(item.get<std::string>(), effect)) {
            error = "unknown material effect " + QuoteJson(item) + " (tint, outline, multiply, shadow, unlit)";
            return false;
        }
        effects |= effect;
    }
    return true;
}

// The JSON type picks the kind of property: a number is a float, a string starting with '#' a
// colour, another string a texture address, and 3 or 4 numbers a vector. The '#' test must come
// before the address test, or colours would be looked up as textures.
bool ReadProperty(Material& material, const std::string& name, const nlohmann::json& value, std::string& error) {
    if (value.is_number()) {
        material.SetFloat(name, value.get<float>());
        return true;
    }
    if (value.is_string() && !value.get<std::string>().empty() && value.get<std::string>()[0] == '#') {
        Color color;
        if (!Color::TryParseHtml(value.get<std::string>().c_str(), color)) {
            error = "property " + QuoteText(name) + ": " + QuoteJson(value) + " is not a colour";
            return false;
        }
        material.SetColor(name, color);
        return true;
    }
    if (value.is_string()) {
        auto texture = LoadTextureByAddress(value.get<std::string>());
        if (!texture) {
            error = "property " + QuoteText(name) + ": no texture at " + QuoteJson(value);
            return false;
        }
        material.SetTexture(name, std::move(texture));
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // The fourth component starts at 1, so [1, 2, 3] is stored as (1, 2, 3, 1).
        glm::vec4 vector(0.0f, 0.0f, 0.0f, 1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                error = "property " + QuoteText(name) + ": " + QuoteJson(value) + " is not a list of numbers";
                return false;
            }
            vector[static_cast<int>(i)] = value[i].get<float>();
        }
        material.SetVector(name, vector);
        return true;
    }
    error = "property " + QuoteText(name) + ": " + QuoteJson(value) + " is not a number, colour, vector or texture address";
    return false;
}

}  // namespace

std::shared_ptr<Material> Material::Read(const nlohmann::json& data, const std::string& source, std::string& error) {
    if (!data.is_object()) {
        error = source + ": a material is an object";
        return nullptr;
    }
    // The source serves as the name unless the data brings its own.
    std::string name = source;
    if (!ReadMember(data, "name", name, error)) {
        error = source + ": " + error;
        return nullptr;
    }
    auto material = std::make_shared<Material>(name);
    std::uint32_t effects = EffectNone;
    if (!ReadEffects(data, effects, error)) {
        error = source + ": " + error;
        return nullptr;
    }
    material->SetEffects(effects);
    const nlohmann::json properties = data.value("properties", nlohmann::json::object());
    if (!properties.is_object()) {
        error = source + ": \"properties\" must be an object";
        return nullptr;
    }
    // Inside this loop `name` is the property's name and hides the material's name above.
    for (const auto& [name, value] : properties.items()) {
        if (!ReadProperty(*material, name, value, error)) {
            error = source + ": " + error;
            return nullptr;
        }
    }
    return material;
}

}  // namespace engine
