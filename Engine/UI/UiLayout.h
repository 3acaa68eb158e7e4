#pragma once

namespace engine {

class GameObject;

// Runs the layout groups and size fitters of one UI tree: widths first
// (sizes gathered from the leaves up, then set from the root down), then
// heights the same way, so that heights may follow the widths just set.
class UiLayout {
public:
    static void Run(GameObject& root);
};

}  // namespace engine
