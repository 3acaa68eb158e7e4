/*
 * Runs the open and close steps panels share: flip the flag, call the subclass hook, then raise
 * the event.
 */
#include "Engine/Dialogue/DialoguePanel.h"

namespace engine {

void DialoguePanel::Open() {
    if (_open) {
        return;
    }
    // Set before the hook and event, so a nested Open from either returns at once.
    _open = true;
    OnOpened();
    OnOpen.Raise();
}

void DialoguePanel::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    OnClosed();
    OnClose.Raise();
}

void DialoguePanel::ReplaceOpenListeners(std::function<void()> listener) {
    OnOpen.Clear();
    if (listener) {
        _kept.push_back(OnOpen.Subscribe(std::move(listener)));
    }
}

void DialoguePanel::ReplaceCloseListeners(std::function<void()> listener) {
    OnClose.Clear();
    if (listener) {
        _kept.push_back(OnClose.Subscribe(std::move(listener)));
    }
}

}  // namespace engine
