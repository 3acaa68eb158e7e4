#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Event.h"

namespace engine {

// What every conversation panel shares: it opens and closes, and raises
// events when it does. Content and game code may take over those events
// whole (ReplaceOpenListeners), for example to draw a line to a bubble.
class DialoguePanel {
public:
    DialoguePanel() = default;
    DialoguePanel(const DialoguePanel&) = delete;
    DialoguePanel& operator=(const DialoguePanel&) = delete;
    virtual ~DialoguePanel() = default;

    void Open();
    void Close();
    bool IsOpen() const { return _open; }

    // Expires when the panel's memory goes, so holders can tell.
    std::weak_ptr<void> LifeToken() const { return _life; }
    // A panel component reads gone from its destruction on, before its
    // memory goes at the end of the frame.
    virtual bool Gone() const { return false; }
    // Whether a held panel may still be used: its memory is there (`life`
    // from LifeToken) and it is not gone.
    static bool Usable(const DialoguePanel* panel, const std::weak_ptr<void>& life) {
        return panel && !life.expired() && !panel->Gone();
    }

    Event<> OnOpen;
    Event<> OnClose;

    // Removes every listener of the event and puts `listener` in their place.
    void ReplaceOpenListeners(std::function<void()> listener);
    void ReplaceCloseListeners(std::function<void()> listener);

protected:
    virtual void OnOpened() {}
    virtual void OnClosed() {}

private:
    bool _open = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::vector<Subscription> _kept;
};

}  // namespace engine
