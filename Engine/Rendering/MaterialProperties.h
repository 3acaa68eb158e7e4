#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Rendering/Texture.h"

namespace engine {

using MaterialValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

// Named shader inputs: floats, vectors (colours are vectors r, g, b, a) and
// textures. Getters return the fallback when the name is missing or holds
// another kind.
class MaterialProperties {
public:
    void SetFloat(const std::string& name, float value) { _values[name] = value; }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(const std::string& name, const glm::vec4& value) { _values[name] = value; }
    void SetColor(const std::string& name, const Color& value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { _values[name] = std::move(value); }

    float GetFloat(const std::string& name, float fallback = 0) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    glm::vec4 GetVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    Color GetColor(const std::string& name, const Color& fallback = Color::Clear()) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    bool HasProperty(const std::string& name) const { return _values.count(name) != 0; }
    bool HasFloat(const std::string& name) const { return Holds<float>(name); }
    bool HasVector(const std::string& name) const { return Holds<glm::vec4>(name); }
    bool HasColor(const std::string& name) const { return Holds<glm::vec4>(name); }
    bool HasTexture(const std::string& name) const { return Holds<std::shared_ptr<Texture>>(name); }
    const MaterialValue* Find(const std::string& name) const;

    bool IsEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }
    const std::map<std::string, MaterialValue>& Values() const { return _values; }

private:
    template <class T>
    bool Holds(const std::string& name) const {
        auto found = _values.find(name);
        return found != _values.end() && std::holds_alternative<T>(found->second);
    }
    std::map<std::string, MaterialValue> _values;
};

// Per-renderer values that override its materials' without changing them,
// so renderers that share a material keep their own values.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
