/*
 * Keeps handlers in the order they were added and calls them, while allowing the list to change
 * from inside a call. Removal only marks an entry, and Compact erases marked ones once the
 * outermost Raise has ended, so indexes stay good while a raise walks the list.
 */
#include "Engine/Input/InputActionEvent.h"

#include <algorithm>

namespace engine {

void InputActionEvent::Add(const InputActionHandler& handler) {
    if (handler) {
        _entries.push_back({_nextId++, handler});
    }
}

bool InputActionEvent::Remove(const InputActionHandler& handler) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (!it->removed && it->handler == handler) {
            it->removed = true;
            Compact();
            return true;
        }
    }
    return false;
}

bool InputActionEvent::Contains(const InputActionHandler& handler) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return !entry.removed && entry.handler.Alive() && entry.handler == handler;
    });
}

size_t InputActionEvent::Count() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](const Entry& entry) { return !entry.removed && entry.handler.Alive(); });
}

void InputActionEvent::Clear() {
    for (auto& entry : _entries) {
        entry.removed = true;
    }
    Compact();
}

void InputActionEvent::Raise(const InputActionContext& context) {
    // Ids rise with each Add, so with _nextId at 4 here, entries 1 to 3 run and one added
    // meanwhile as 4 is skipped.
    std::uint64_t last = _nextId;
    ++_raising;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed || _entries[i].id >= last) {
            continue;
        }
        if (!_entries[i].handler.Alive()) {
            _entries[i].removed = true;
            continue;
        }
        // Copied because the call may Add, which can reallocate _entries and move the handler
        // being run.
        InputActionHandler handler = _entries[i].handler;
        handler(context);
    }
    --_raising;
    Compact();
}

void InputActionEvent::Compact() {
    if (_raising == 0) {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
    }
}

}  // namespace engine
