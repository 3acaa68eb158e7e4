#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <string>

#include "Engine/Core/Ref.h"

namespace engine {

// The shared state of one started chain of tasks: the outermost coroutine
// frame, its owner and whether it finished. Every suspended coroutine of the
// chain knows its root, so the scheduler can drop the whole chain when the
// owner dies instead of resuming into a destroyed component.
struct TaskRoot {
    Ref<Object> owner;
    bool hasOwner = false;
    bool done = false;
    bool dropped = false;
    std::exception_ptr error;
    std::coroutine_handle<> frame;

    bool OwnerGone() const { return hasOwner && !owner.Alive(); }
    bool Finished() const { return done || dropped; }
    ~TaskRoot() {
        if (frame) {
            frame.destroy();
        }
    }
};

// What a caller keeps of a started task: whether it is done, dropped or failed.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskRoot> root) : _root(std::move(root)) {}
    bool Done() const { return _root && _root->done; }
    bool Dropped() const { return _root && _root->dropped; }
    bool Failed() const { return _root && _root->error != nullptr; }
    bool Running() const { return _root && !_root->Finished(); }
    std::exception_ptr Error() const { return _root ? _root->error : nullptr; }

private:
    std::shared_ptr<TaskRoot> _root;
};

}  // namespace engine
