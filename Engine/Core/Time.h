#pragma once

#include <cstdint>

namespace engine {

// Frame time. The frame is advanced by whoever drives the engine (the window
// loop, or Engine::Step in tests), so every run is deterministic.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double TimeSinceStart();          // scaled
    static double UnscaledTimeSinceStart();
    static double RealtimeSinceStartup();    // advances with real (unscaled) frame time
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static std::int64_t FrameCount();
    static bool InFixedStep();

    // Driven by the engine.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        float fixedDeltaTime = 0.02f;
        double fixedAccumulator = 0;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Current();
    static void Bind(State* state);
};

}  // namespace engine
