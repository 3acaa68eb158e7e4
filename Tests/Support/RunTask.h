#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Task.h"

namespace testing_support {

// Runs a task to its end, stepping frames as it needs (at most `maxFrames`),
// and returns its result or rethrows its exception.
template <class T>
T RunTask(engine::Engine& engine, engine::Task<T> task, int maxFrames = 600) {
    std::exception_ptr error;
    bool finished = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto wrapper = [](engine::Task<T> inner, std::exception_ptr& failure, bool& done, auto& out) -> engine::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
            } else {
                out = co_await std::move(inner);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    engine.Tasks().Start(wrapper(std::move(task), error, finished, result));
    for (int frame = 0; !finished && frame < maxFrames; ++frame) engine.Step();
    if (!finished) throw std::runtime_error("the task did not finish");
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace testing_support
