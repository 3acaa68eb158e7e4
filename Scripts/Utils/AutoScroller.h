#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace engine {
class ScrollRect;
class TypeBuilder;
}  // namespace engine

// Scrolls the scroll view on its object to the bottom on request: the
// message "ScrollDown", wired to the events of whatever grows the list.
class AutoScroller : public engine::Component {
public:
    static constexpr double ScrollSeconds = 0.5;

    static void Reflect(engine::TypeBuilder& type);

    void Start() override;
    // Half a second from where the view stands to its bottom; a call while
    // one runs starts again from the current position.
    void ScrollDown();

private:
    engine::Ref<engine::ScrollRect> _sc;
    engine::Tween _scrolling;
};
