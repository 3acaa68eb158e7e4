#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class GameObject;

// Runs the layout groups and size fitters of one UI tree: widths first
// (sizes gathered from the leaves up, then set from the root down), then
// heights the same way, so that heights may follow the widths just set.
class UiLayout {
public:
    static void Run(GameObject& root);

    // Whatever changes what the layout computes (sizes, anchors, texts,
    // layout settings, what is enabled) marks it, and the UI lays out again
    // only after a mark.
    static void MarkDirty() { ++_generation; }
    static std::uint64_t Generation() { return _generation; }
    // Sets `field` and marks the layout when the value is new.
    template <class T, class V>
    static void Change(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        MarkDirty();
    }

private:
    static inline std::uint64_t _generation = 1;
};

}  // namespace engine
