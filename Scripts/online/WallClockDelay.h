#pragma once

#include "Engine/Core/Task.h"

// A wait measured on the wall clock, checked once a frame. Network time-outs
// use it: the answer comes in real time, while game time (even unscaled) runs
// as fast as headless frames are stepped.
class WallClockDelay {
public:
    static engine::Task<> Wait(double seconds);
};
