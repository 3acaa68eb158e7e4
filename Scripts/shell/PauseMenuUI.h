#pragma once

#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
}

// The pause menu. Until its own window exists, opening it opens the settings
// window in its place, as a blocking screen: the clock stops and the world
// takes no input until it closes. It counts as open from the request until
// it is closed.
class PauseMenuUI {
public:
    static constexpr float InputBackDelay = 0.3f;

    static void Open();
    static void Close();
    static bool Opened();

private:
    static void Closed();

    static bool _opened;
};
