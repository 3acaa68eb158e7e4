#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Input/InputActionHandler.h"

namespace engine {

// The list of handlers of a player input's action callbacks. Handlers are
// added and removed by value (see InputActionHandler's equality); one added
// during a raise is first called by the next raise, one removed is not called
// again, and one whose object died is dropped.
class InputActionEvent {
public:
    void Add(const InputActionHandler& handler);
    // Removes the most recently added equal handler; false when there is none.
    bool Remove(const InputActionHandler& handler);
    bool Contains(const InputActionHandler& handler) const;
    size_t Count() const;
    void Clear();
    void Raise(const InputActionContext& context);

    InputActionEvent& operator+=(const InputActionHandler& handler) {
        Add(handler);
        return *this;
    }
    InputActionEvent& operator-=(const InputActionHandler& handler) {
        Remove(handler);
        return *this;
    }

private:
    struct Entry {
        std::uint64_t id;
        InputActionHandler handler;
        bool removed = false;
    };
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _raising = 0;
};

}  // namespace engine
