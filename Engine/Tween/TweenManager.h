#pragma once

#include <memory>
#include <vector>

#include "Engine/Tween/TweenCore.h"

namespace engine {

// Runs every live tween once a frame, in the order they were made, so that
// of two tweens driving one property the later one wins. Tweens made during
// an update first run in the next one. The engine binds one manager per
// engine instance; tweens are made on the bound one.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // `scaled` and `unscaled` are this frame's seconds of game and real time.
    void Update(double scaled, double unscaled);

    // Takes ownership of a new tween; it runs from the next update.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween whose target is `target`.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens alive (playing, paused or completed without auto-kill).
    size_t ActiveCount() const;
    size_t PlayingCount() const;

    static TweenManager& Current();
    // nullptr binds a process-wide fallback manager.
    static void Bind(TweenManager* manager);

private:
    friend class TweenCore;
    friend class SequenceTween;
    void MarkDirty() { _dirty = true; }
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _dirty = false;
    bool _updating = false;
    int _walking = 0;  // loops over _tweens in progress; no compaction meanwhile
};

}  // namespace engine
