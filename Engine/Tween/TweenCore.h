#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Object.h"
#include "Engine/Tween/Easing.h"

namespace engine {

class TweenManager;
class SequenceTween;

// How a tween with several loops starts its next loop: from the start again,
// or running back the way it came (each leg counts as one loop).
enum class LoopType { Restart, Yoyo };

// The shared timing of every tween: delay, loops, easing, play state, the
// objects it lives for, and its callbacks. Subclasses only say how a moment of
// one loop is shown (a value through a setter, or the children of a sequence).
// Owned by the manager (or by the sequence it was put into); game code keeps
// `Tween` handles, which read inactive once the core is gone.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Seconds of one loop, without the delay.
    virtual double Duration() const { return _duration; }
    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;
    double Elapsed() const { return _time; }
    int CompletedLoops() const { return _completedLoops; }

    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    // Counts down its delay or runs, and has not completed.
    bool IsPlaying() const;
    bool IsInSequence() const { return _parent != nullptr; }
    // Has run past its delay and taken its start values.
    bool IsStarted() const { return _started; }

    void SetDelay(double seconds) { _delay = seconds > 0 ? seconds : 0; }
    double Delay() const { return _delay; }
    // `count` < 0 loops without end; 0 counts as 1.
    void SetLoops(int count, LoopType type);
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    void SetEase(Ease ease) { _ease = ease; }
    Ease GetEase() const { return _ease; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    bool AutoKill() const { return _autoKill; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    bool Unscaled() const { return _unscaled; }
    virtual void SetRelative(bool relative) { _relative = relative; }
    bool Relative() const { return _relative; }

    // The tween dies, without calling anything, once `target` or `owner` is
    // destroyed. The target also names the tween for TweenManager::Kill(target).
    void SetTarget(const Object* target);
    void SetOwner(const Object* owner);
    const ObjectLife* TargetIdentity() const { return _targetLife.get(); }
    bool LinksAlive() const;
    // Kills without calling back: for a tween whose target or owner is gone.
    void Abandon() { KillSilently(); }

    void OnStart(Callback callback) { _onStart = std::move(callback); }
    void OnUpdate(Callback callback) { _onUpdate = std::move(callback); }
    void OnStepComplete(Callback callback) { _onStepComplete = std::move(callback); }
    void OnComplete(Callback callback) { _onComplete = std::move(callback); }
    void OnKill(Callback callback) { _onKill = std::move(callback); }

    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    bool IsPaused() const { return !_playing; }
    // Back to the start (delay included) and playing.
    void Restart();
    // Jumps to the end, calling back as if it had run there; an endless tween
    // ends its current loop.
    void Complete();
    // Stops for good. With `complete` it first jumps to the end. Safe to call
    // from the tween's own callbacks.
    void Kill(bool complete = false);
    // Value tweens: swap ends so the tween runs from its end value to where the
    // property is now, showing the start at once. False for other kinds.
    virtual bool StartFromEnd() { return false; }

    // Moves on by `seconds` of the tween's own clock (manager and sequences).
    void Advance(double seconds);
    // Moves to `time` seconds since the start (delay included). Returns false
    // when the tween died on the way.
    bool GoTo(double time, bool callbacks);

protected:
    TweenCore() = default;

    // Start values are taken when the tween first runs, after its delay.
    virtual void Startup() {}
    // Shows the moment `position` seconds into loop `loop`.
    virtual void Render(int loop, double position, bool callbacks) = 0;
    // Goes back to the state before the first run (sequences rewind children).
    virtual void Rewind() {}
    // Stops for good without calling back (target gone, parent killed).
    void KillSilently();
    // Called once when killed; sequences kill their children with them.
    virtual void Released() {}

    // Progress 0..1 through loop `loop` at `position`, eased, yoyo legs mirrored.
    float EasedRatio(int loop, double position) const;
    bool Fire(const Callback& callback);

    double _duration = 0;
    bool _relative = false;

private:
    friend class TweenManager;
    friend class SequenceTween;

    void MarkKilled();

    TweenManager* _manager = nullptr;
    SequenceTween* _parent = nullptr;
    std::shared_ptr<ObjectLife> _targetLife;
    std::shared_ptr<ObjectLife> _ownerLife;

    double _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _autoKill = true;
    bool _unscaled = false;

    double _time = 0;
    int _completedLoops = 0;
    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;

    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

}  // namespace engine
