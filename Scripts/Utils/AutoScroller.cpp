/*
 * Moves a scroll view to its end with a linear tween on the normalised vertical position, where 0
 * is the bottom.
 */
#include "Scripts/Utils/AutoScroller.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/ScrollRect.h"

TEATIME_COMPONENT(AutoScroller);

void AutoScroller::Reflect(engine::TypeBuilder& type) { type.Message("ScrollDown", &AutoScroller::ScrollDown); }

void AutoScroller::Start() { _sc = GetComponent<engine::ScrollRect>(); }

void AutoScroller::ScrollDown() {
    // Wired events may fire before the first frame.
    if (!_sc) _sc = GetComponent<engine::ScrollRect>();
    // The tween's callbacks capture this local reference and not the component, and test it on
    // each use because the view may be destroyed first.
    engine::Ref<engine::ScrollRect> view = _sc;
    if (!view) return;
    // Two running tweens would both write the position, so the older one goes.
    if (_scrolling.IsActive() && _scrolling.IsPlaying()) _scrolling.Kill();
    _scrolling = engine::Tweens::To([view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
                                    [view](float value) {
                                        if (view) view->SetVerticalNormalizedPosition(value);
                                    },
                                    0.0f, ScrollSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(view);
}
