#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Tween/TweenManager.h"

namespace engine::testing {

// Something a tween can be bound to and that a test can destroy.
class Target : public Object {
public:
    float value = 0;
    void Destroy() { MarkDestroyed(); }
};

// A fresh manager per test, stepped by hand.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Bind(&manager); }
    void TearDown() override { TweenManager::Bind(nullptr); }

    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager.Update(seconds, seconds);
        }
    }

    TweenManager manager;
};

}  // namespace engine::testing
