#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/UI/UiDrawList.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

class Canvas;
class RectTransform;
class TypeBuilder;

// What a graphic is given to make its quads: its rectangle in local space,
// how many screen pixels one local unit covers, and the alpha of its groups.
// Quads go into `quads` with local corners; the canvas maps them to the screen.
struct UiMeshContext {
    UiRect rect;
    float pixelScale = 1;
    float referencePixelsPerUnit = 100;
    Color tint = Color::White();  // colour times transition tint times group alpha
    Color transitionTint = Color::White();
    float alpha = 1;              // of the groups above
    std::vector<UiQuad>* quads = nullptr;

    void Add(UiQuad quad) const { quads->push_back(std::move(quad)); }
};

// Base of everything a canvas draws. Raycasts hit a graphic inside its
// rectangle when it is a raycast target.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder& type);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // A second colour that selectables' transitions set, multiplied in.
    const Color& TransitionTint() const { return _transitionTint; }
    void SetTransitionTint(const Color& tint) { _transitionTint = tint; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    virtual void Populate(const UiMeshContext& context) = 0;
    // The size it would like in layouts, in canvas units; negative: none.
    virtual glm::vec2 PreferredSize() { return {-1, -1}; }
    // Whether a point of the rectangle, in local space, hits the graphic.
    virtual bool HitTest(glm::vec2 localPoint) const;

    // A graphic's content is what layouts size to.
    void OnEnable() override { UiLayout::MarkDirty(); }
    void OnDisable() override { UiLayout::MarkDirty(); }

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _transitionTint = Color::White();
};

}  // namespace engine
