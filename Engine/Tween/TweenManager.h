#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/System.h"
#include "Engine/Tween/TweenCore.h"

namespace engine {

// Runs every live tween once a frame, in the order they were made, so that
// of two tweens driving one property the later one wins. Tweens made during
// an update first run in the next one. Each engine has one, as a system that
// runs after the Update hooks; tweens are made on the current engine's.
class TweenManager : public System {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // `scaled` and `unscaled` are this frame's seconds of game and real time.
    void Update(double scaled, double unscaled);
    // The engine's frame: steps with Time's delta times.
    void Update() override;

    // Takes ownership of a new tween; it runs from the next update.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every tween whose target is `target`.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens alive (playing, paused or completed without auto-kill).
    size_t ActiveCount() const;
    size_t PlayingCount() const;

    // The bound manager, else the current engine's, else a process-wide one.
    static TweenManager& Current();
    // Overrides the engine's manager (tests without an engine); nullptr undoes it.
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
