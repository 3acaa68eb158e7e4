/*
 * Keeps a tween's clock, which counts the delay and all loops as one stretch of time. Advance and
 * Complete both lead to GoTo, which takes the start values once the delay is over, turns the time
 * into a loop and a position, renders it and then fires callbacks. A callback may kill, restart or
 * move the tween, so the state is checked again after callbacks run. Killing only sets a flag and
 * tells the manager, which releases the core later.
 */
#include "Engine/Tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Tween/SequenceTween.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

namespace {

// Stands for a target that was already gone when the tween was bound to it.
const std::shared_ptr<ObjectLife>& DeadLife() {
    static const auto life = std::make_shared<ObjectLife>(ObjectLife{nullptr, true});
    return life;
}

// An empty pointer means no link was ever set, and that counts as alive.
bool Dead(const std::shared_ptr<ObjectLife>& life) { return life && life->destroyed; }

}  // namespace

double TweenCore::TotalDuration() const {
    if (_loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // A delay of 0.5 with 3 loops of 2 seconds gives 6.5.
    return _delay + Duration() * _loops;
}

bool TweenCore::IsPlaying() const {
    if (_killed) {
        return false;
    }
    if (_parent) {
        // A child's own play flags are ignored here, because its sequence drives it.
        return _parent->IsPlaying();
    }
    return _playing && !_complete;
}

void TweenCore::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
}

// Null must not leave the link empty, since an empty link would let the tween run on unbound.
void TweenCore::SetTarget(const Object* target) { _targetLife = target ? target->Life() : DeadLife(); }

void TweenCore::SetOwner(const Object* owner) { _ownerLife = owner ? owner->Life() : DeadLife(); }

bool TweenCore::LinksAlive() const { return !Dead(_targetLife) && !Dead(_ownerLife); }

void TweenCore::Restart() {
    if (_killed) {
        return;
    }
    _time = 0;
    _completedLoops = 0;
    _complete = false;
    _playing = true;
    // Before the first run there are no start values to go back to. _started stays set, so OnStart
    // does not fire again and the old start values are kept.
    if (_started) {
        Rewind();
    }
}

void TweenCore::Complete() {
    if (_killed || _complete) {
        return;
    }
    if (_loops < 0) {
        // An endless tween ends with the loop it is in.
        double d = Duration();
        double e = std::max(0.0, _time - _delay);
        // With a delay of 1, loops of 2 and a time of 6, e is 5, two loops are done and the count
        // becomes 3, so the end lies at 7.
        _loops = d > 0 ? static_cast<int>(std::floor(e / d)) + 1 : 1;
    }
    GoTo(TotalDuration(), true);
    if (!_killed && _complete && _autoKill && !_parent) {
        Kill();
    }
}

void TweenCore::Kill(bool complete) {
    if (_killed) {
        return;
    }
    if (complete && !_complete) {
        _autoKill = false;  // this Kill does the killing, once
        Complete();
        // A callback during Complete may have killed the tween, and OnKill has then had its turn.
        if (_killed) {
            return;
        }
    }
    // Marked before OnKill runs, so a Kill from inside that callback returns at once.
    MarkKilled();
    if (_onKill && LinksAlive()) {
        _onKill();
    }
}

void TweenCore::KillSilently() { MarkKilled(); }

void TweenCore::MarkKilled() {
    _killed = true;
    if (_manager) {
        _manager->MarkDirty();
    }
    Released();
}

void TweenCore::Advance(double seconds) {
    if (_killed || !_playing || _complete) {
        return;
    }
    GoTo(_time + seconds, true);
}

bool TweenCore::Fire(const Callback& callback) {
    if (_killed) {
        return false;
    }
    if (!callback) {
        return true;
    }
    // Checked right before the call, because an earlier callback may have destroyed the target or
    // owner.
    if (!LinksAlive()) {
        KillSilently();
        return false;
    }
    callback();
    return !_killed;
}

float TweenCore::EasedRatio(int loop, double position) const {
    double d = Duration();
    float ratio = d > 0 ? static_cast<float>(position / d) : 1.0f;
    if (_loopType == LoopType::Yoyo && (loop % 2) == 1) {
        // Mirrored before easing, so the way back retraces the same curve: a quarter into loop 1
        // evaluates the ease at 0.75.
        ratio = 1 - ratio;
    }
    return Easing::Evaluate(_ease, ratio);
}

bool TweenCore::GoTo(double time, bool callbacks) {
    if (_killed) {
        return false;
    }
    if (!LinksAlive()) {
        KillSilently();
        return false;
    }
    time = std::clamp(time, 0.0, TotalDuration());
    // Must be read before _time is overwritten; only forward moves fire step callbacks.
    bool forward = time >= _time;
    _time = time;
    if (!_started) {
        if (time < _delay) {
            return true;
        }
        _started = true;
        Startup();
        if (_killed || (callbacks && !Fire(_onStart))) {
            return false;
        }
    }

    double d = Duration();
    // A restarted tween counts down its delay again with e at 0, so it shows its start meanwhile.
    double e = std::max(0.0, time - _delay);
    int loop = 0;
    int finished = 0;
    double position = 0;
    bool atEnd = false;
    if (d <= 0) {
        // Without a duration all loops finish at once, and an endless tween counts as one loop.
        loop = std::max(_loops, 1) - 1;
        finished = std::max(_loops, 1);
        atEnd = true;
    } else {
        double loopsDone = std::floor(e / d);
        // With 3 loops of 2 seconds, e = 5 is loop 2 at position 1, while e = 6 stays in loop 2 at
        // position 2 instead of opening a fourth loop.
        if (_loops >= 0 && loopsDone >= _loops) {
            loop = _loops - 1;
            finished = _loops;
            position = d;
            atEnd = true;
        } else {
            loop = static_cast<int>(loopsDone);
            finished = loop;
            position = e - loopsDone * d;
        }
    }

    Render(loop, position, callbacks);
    // A callback that restarts or moves the tween takes over from here.
    auto takenOver = [&] { return _killed || _time != time; };
    if (_killed || (callbacks && !Fire(_onUpdate))) {
        return false;
    }
    if (takenOver()) {
        return !_killed;
    }
    if (forward && callbacks) {
        while (_completedLoops < finished) {
            // One long step may cross several loops, and each gets its own call. Counting first
            // lets the callback read a total that includes its loop.
            ++_completedLoops;
            if (!Fire(_onStepComplete)) {
                return false;
            }
            if (takenOver()) {
                return !_killed;
            }
        }
    }
    _completedLoops = finished;
    if (!atEnd) {
        _complete = false;
        return true;
    }
    if (!_complete) {
        _complete = true;  // no longer playing when the callback runs
        if (callbacks && !Fire(_onComplete)) {
            return false;
        }
    }
    return !_killed;
}

}  // namespace engine
