/*
 * Answers every time query from one bound State, so whoever advances that State controls the clock
 * that callers see.
 */
#include "Engine/Core/Time.h"

namespace engine {

namespace {
Time::State fallbackState;
Time::State* boundState = &fallbackState;
}  // namespace

Time::State& Time::Current() { return *boundState; }
// Null goes back to the fallback, so Current() has a state even before an engine binds one. A
// bound state must outlive its binding.
void Time::Bind(State* state) { boundState = state ? state : &fallbackState; }

// Code shared by Update and FixedUpdate can use this one call: within a fixed step it gives the
// step length.
float Time::DeltaTime() { return Current().inFixedStep ? Current().fixedDeltaTime : Current().deltaTime; }
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::TimeScale() { return Current().timeScale; }
// A negative scale becomes 0, which keeps scaled time from running backwards.
void Time::SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
double Time::TimeSinceStart() { return Current().time; }
double Time::UnscaledTimeSinceStart() { return Current().unscaledTime; }
double Time::RealtimeSinceStartup() { return Current().realtime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { Current().fixedDeltaTime = step > 0 ? step : 0.02f; }
std::int64_t Time::FrameCount() { return Current().frameCount; }
bool Time::InFixedStep() { return Current().inFixedStep; }

}  // namespace engine
