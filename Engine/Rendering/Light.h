#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"

namespace engine {

class TypeBuilder;

enum class LightType { Directional = 0, Point = 1 };

// Tints what the world draws: directional lights everywhere, point lights
// fading to nothing at their range. With no light on at all the world is
// drawn unlit (white); materials with the "unlit" effect ignore lights.
class Light : public Component {
public:
    static void Reflect(TypeBuilder& type);

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    LightType _type = LightType::Directional;
    Color _color = Color::White();
    float _intensity = 1;
    float _range = 10;
};

}  // namespace engine
