#pragma once

#include <memory>
#include <string>

#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Graphic.h"

namespace engine {

// A sprite (or a flat colour without one) over the rectangle: whole, sliced
// by the sprite's border, or filled along one axis up to a fraction.
class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    static void Reflect(TypeBuilder& type);
    void Awake() override;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) { UiLayout::Change(_sprite, std::move(sprite)); }
    // Loads by address ("Sheet.png[name]" or a whole image); an address that
    // does not load leaves the sprite as it was.
    bool SetSpriteAddress(const std::string& address);
    Type GetType() const { return _type; }
    void SetType(Type type) { UiLayout::Change(_type, type); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0: from the left (or bottom); 1: from the right (or top).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { UiLayout::Change(_preserveAspect, value); }

    void Populate(const UiMeshContext& context) override;
    glm::vec2 PreferredSize() override;

private:
    void PopulateSimple(const UiMeshContext& context, UiRect rect, glm::vec2 uvMin, glm::vec2 uvMax) const;
    void PopulateSliced(const UiMeshContext& context) const;
    void PopulateFilled(const UiMeshContext& context) const;
    UiRect AspectRect(UiRect rect) const;
    bool Textured() const;

    std::shared_ptr<engine::Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1;
    glm::vec4 _spriteBorder{0, 0, 0, 0};
};

}  // namespace engine
