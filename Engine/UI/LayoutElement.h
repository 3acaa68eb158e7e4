/*
 * Holds optional sizes that LayoutUtility reads before it measures an object's own content. Layout
 * code asks by axis, while the setters and reflected fields name width and height. The setters go
 * through UiLayout::Change, and switching the component on or off marks the layout dirty.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

class TypeBuilder;

// Overrides the sizes that layout groups read for this object (a negative
// value leaves that size to the object's own content), or takes the object
// out of its parent's layout altogether.
class LayoutElement : public Component {
public:
    static void Reflect(TypeBuilder& type);

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { UiLayout::Change(_ignoreLayout, value); }
    float MinWidth() const { return _minWidth; }
    float MinHeight() const { return _minHeight; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    float FlexibleWidth() const { return _flexibleWidth; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetMinWidth(float value) { UiLayout::Change(_minWidth, value); }
    void SetMinHeight(float value) { UiLayout::Change(_minHeight, value); }
    void SetPreferredWidth(float value) { UiLayout::Change(_preferredWidth, value); }
    void SetPreferredHeight(float value) { UiLayout::Change(_preferredHeight, value); }
    void SetFlexibleWidth(float value) { UiLayout::Change(_flexibleWidth, value); }
    void SetFlexibleHeight(float value) { UiLayout::Change(_flexibleHeight, value); }

    float Min(int axis) const { return axis == 0 ? _minWidth : _minHeight; }
    float Preferred(int axis) const { return axis == 0 ? _preferredWidth : _preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? _flexibleWidth : _flexibleHeight; }

    // LayoutUtility skips a disabled element, so enabling or disabling it can change the sizes a
    // parent reads even though no field changed.
    void OnEnable() override { UiLayout::MarkDirty(); }
    void OnDisable() override { UiLayout::MarkDirty(); }

private:
    bool _ignoreLayout = false;
    // The default is -1 because 0 is a real override: LayoutUtility accepts values from 0 up, so a
    // flexible width of 0 stops a nested group's own flexibility from counting.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

}  // namespace engine
