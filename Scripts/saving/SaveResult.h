#pragma once

#include <functional>

// How a request to save the game ended, for callers that must tell a save
// from a refusal (the pause menu says which).
enum class SaveResult {
    Saved,
    // Refused by the save gate: a scene or story phase that is never saved,
    // or a saved game that could not be loaded and must not be overwritten.
    Skipped,
    Failed,
};

using SaveCallback = std::function<void(SaveResult)>;
