/*
 * Suspends a coroutine frame by frame until a steady-clock deadline passes; zero or negative
 * seconds return without waiting a frame.
 */
#include "Scripts/online/WallClockDelay.h"

#include <chrono>

#include "Engine/Core/Scheduler.h"

engine::Task<> WallClockDelay::Wait(double seconds) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) co_await engine::NextFrame{};
}
