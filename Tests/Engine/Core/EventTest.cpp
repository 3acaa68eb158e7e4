#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Engine/Core/Event.h"

namespace {

// A listener that throws must not leave the event thinking it is still being
// raised: removed listeners (and what they hold) would never be let go.
TEST(EventTest, AThrowingListenerDoesNotKeepRemovedListenersAlive) {
    engine::Event<int> event;
    auto thrower = event.Subscribe([](int depth) {
        if (depth > 0) throw std::runtime_error("spilt tea");
    });
    auto nested = event.Subscribe([&event](int depth) {
        if (depth == 0) event.Raise(1);
    });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_THROW(event.Raise(0), std::runtime_error);  // thrown through a nested raise

    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    auto holder = event.Subscribe([held](int) {});
    held.reset();
    thrower.Reset();
    nested.Reset();
    holder.Reset();
    event.Raise(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
