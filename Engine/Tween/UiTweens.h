#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"

namespace engine {

// Shortcuts for tweening what is drawn: fading groups, images and sprite
// renderers, rectangle transforms, scroll views, cameras and line renderers.
// Each is a template over the component it acts on, calling that component's
// own accessors (Alpha/SetAlpha, GetColor/SetColor, AnchoredPosition,
// SizeDelta, NormalizedPosition, FieldOfView, WidthMultiplier), so this module
// does not depend on the drawing types' headers; a call compiles where the
// caller has them. Every tween is bound to its component and dies with it.
class UiTweens {
public:
    // A fading group's alpha, or the alpha of anything coloured (images, sprite renderers).
    template <class C>
    static Tween Fade(C& component, float to, double duration) {
        if constexpr (requires { component.Alpha(); component.SetAlpha(0.0f); }) {
            return Bind<C, float>(
                component, [](C& c) { return c.Alpha(); }, [](C& c, float a) { c.SetAlpha(a); }, to, duration);
        } else {
            return Bind<C, float>(
                component, [](C& c) { return c.GetColor().a; },
                [](C& c, float a) {
                    engine::Color color = c.GetColor();
                    color.a = a;
                    c.SetColor(color);
                },
                to, duration);
        }
    }

    template <class C>
    static Tween ColorTo(C& component, const engine::Color& to, double duration) {
        return Bind<C, engine::Color>(
            component, [](C& c) { return engine::Color(c.GetColor()); },
            [](C& c, engine::Color color) { c.SetColor(color); }, to, duration);
    }

    template <class R>
    static Tween AnchorPos(R& rect, glm::vec2 to, double duration) {
        return Bind<R, glm::vec2>(
            rect, [](R& r) { return glm::vec2(r.AnchoredPosition()); },
            [](R& r, glm::vec2 p) { r.SetAnchoredPosition(p); }, to, duration);
    }

    template <class R>
    static Tween SizeDelta(R& rect, glm::vec2 to, double duration) {
        return Bind<R, glm::vec2>(
            rect, [](R& r) { return glm::vec2(r.SizeDelta()); }, [](R& r, glm::vec2 s) { r.SetSizeDelta(s); }, to,
            duration);
    }

    template <class S>
    static Tween NormalizedPos(S& scroll, glm::vec2 to, double duration) {
        return Bind<S, glm::vec2>(
            scroll, [](S& s) { return glm::vec2(s.GetNormalizedPosition()); },
            [](S& s, glm::vec2 p) { s.SetNormalizedPosition(p); }, to, duration);
    }

    template <class S>
    static Tween VerticalNormalizedPos(S& scroll, float to, double duration) {
        return Bind<S, float>(
            scroll, [](S& s) { return s.VerticalNormalizedPosition(); },
            [](S& s, float v) { s.SetVerticalNormalizedPosition(v); }, to, duration);
    }

    template <class C>
    static Tween FieldOfView(C& camera, float to, double duration) {
        return Bind<C, float>(
            camera, [](C& c) { return c.FieldOfView(); }, [](C& c, float f) { c.SetFieldOfView(f); }, to, duration);
    }

    template <class L>
    static Tween WidthMultiplier(L& line, float to, double duration) {
        return Bind<L, float>(
            line, [](L& l) { return l.WidthMultiplier(); }, [](L& l, float w) { l.SetWidthMultiplier(w); }, to,
            duration);
    }

private:
    // Reads and writes through a Ref, so a destroyed component is never touched.
    template <class C, class T, class Get, class Set>
    static Tween Bind(C& component, Get get, Set set, T to, double duration) {
        Ref<C> ref(&component);
        return Tweens::To([ref, get] { return ref ? get(*ref) : T{}; },
                          [ref, set](T value) {
                              if (ref) {
                                  set(*ref, value);
                              }
                          },
                          to, duration)
            .SetTarget(ref);
    }
};

}  // namespace engine
