/*
 * Looks up named values and returns them only when the stored kind matches the one asked for. All
 * typed getters go through Find, then test the variant, so a missing name and a wrong kind end the
 * same way.
 */
#include "Engine/Rendering/MaterialProperties.h"

#include <cmath>

namespace engine {

// The pointer leads into the map: it sees later writes to that name and dangles after Clear.
const MaterialValue* MaterialProperties::Find(const std::string& name) const {
    auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    const MaterialValue* value = Find(name);
    if (auto* number = value ? std::get_if<float>(value) : nullptr) return *number;
    return fallback;
}

int MaterialProperties::GetInt(const std::string& name, int fallback) const {
    const MaterialValue* value = Find(name);
    // Integers are stored as floats and rounded on reading, so 2.6 gives 3 and -2.5 gives -3.
    if (auto* number = value ? std::get_if<float>(value) : nullptr) return static_cast<int>(std::lround(*number));
    return fallback;
}

glm::vec4 MaterialProperties::GetVector(const std::string& name, const glm::vec4& fallback) const {
    const MaterialValue* value = Find(name);
    if (auto* vector = value ? std::get_if<glm::vec4>(value) : nullptr) return *vector;
    return fallback;
}

Color MaterialProperties::GetColor(const std::string& name, const Color& fallback) const {
    const MaterialValue* value = Find(name);
    // Colours and vectors share one kind, so a value set with SetVector can be read here too.
    if (auto* vector = value ? std::get_if<glm::vec4>(value) : nullptr) return {vector->x, vector->y, vector->z, vector->w};
    return fallback;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(const std::string& name) const {
    const MaterialValue* value = Find(name);
    if (auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr) return *texture;
    return nullptr;
}

}  // namespace engine
