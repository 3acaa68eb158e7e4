/*
 * Forwards calls on a handle to a tween core that the handle holds only weakly. State queries go
 * through Live, which also kills a core whose target or owner is gone; changes go through With,
 * which skips such a core. Each call locks the weak pointer first, so the core cannot be freed in
 * the middle of it. Complete, Kill and the time readings lock directly and leave the checks to the
 * core.
 */
#include "Engine/Tween/Tween.h"

namespace engine {

namespace {
// A tween whose target or owner is gone is dead from that moment, not from
// its next update.
std::shared_ptr<TweenCore> Live(const std::weak_ptr<TweenCore>& weak) {
    auto core = weak.lock();
    if (!core || core->IsKilled()) {
        return nullptr;
    }
    if (!core->LinksAlive()) {
        // Even a const query can end the tween here. OnKill does not run, and the manager drops
        // the core at a later compaction.
        core->Abandon();
        return nullptr;
    }
    return core;
}
}  // namespace

bool Tween::IsActive() const { return Live(_core) != nullptr; }

bool Tween::IsPlaying() const {
    auto core = Live(_core);
    return core && core->IsPlaying();
}

bool Tween::IsComplete() const {
    auto core = Live(_core);
    return core && core->IsComplete();
}

Tween& Tween::SetEase(Ease ease) {
    return With([&](TweenCore& c) { c.SetEase(ease); });
}
Tween& Tween::SetDelay(double seconds) {
    return With([&](TweenCore& c) { c.SetDelay(seconds); });
}
Tween& Tween::SetLoops(int count, LoopType type) {
    return With([&](TweenCore& c) { c.SetLoops(count, type); });
}
Tween& Tween::SetRelative(bool relative) {
    return With([&](TweenCore& c) { c.SetRelative(relative); });
}
Tween& Tween::SetAutoKill(bool autoKill) {
    return With([&](TweenCore& c) { c.SetAutoKill(autoKill); });
}
Tween& Tween::SetUnscaled(bool unscaled) {
    return With([&](TweenCore& c) { c.SetUnscaled(unscaled); });
}
Tween& Tween::SetTarget(const Object* target) {
    return With([&](TweenCore& c) { c.SetTarget(target); });
}
Tween& Tween::SetOwner(const Object* owner) {
    return With([&](TweenCore& c) { c.SetOwner(owner); });
}
Tween& Tween::OnStart(Callback callback) {
    return With([&](TweenCore& c) { c.OnStart(std::move(callback)); });
}
Tween& Tween::OnUpdate(Callback callback) {
    return With([&](TweenCore& c) { c.OnUpdate(std::move(callback)); });
}
Tween& Tween::OnStepComplete(Callback callback) {
    return With([&](TweenCore& c) { c.OnStepComplete(std::move(callback)); });
}
Tween& Tween::OnComplete(Callback callback) {
    return With([&](TweenCore& c) { c.OnComplete(std::move(callback)); });
}
Tween& Tween::OnKill(Callback callback) {
    return With([&](TweenCore& c) { c.OnKill(std::move(callback)); });
}
Tween& Tween::From() {
    // StartFromEnd returns false for a tween that has already started or has no value to swap. The
    // result is dropped, so the chain simply goes on.
    return With([&](TweenCore& c) { c.StartFromEnd(); });
}

Tween& Tween::Goto(double seconds) {
    return With([&](TweenCore& c) { c.GoTo(seconds, false); });
}

void Tween::Pause() {
    With([](TweenCore& c) { c.Pause(); });
}
void Tween::Play() {
    With([](TweenCore& c) { c.Play(); });
}
void Tween::Restart() {
    With([](TweenCore& c) { c.Restart(); });
}
void Tween::Complete() {
    // Keeps the core alive through callbacks that drop the last handle.
    if (auto core = _core.lock()) {
        core->Complete();
    }
}
void Tween::Kill(bool complete) {
    // No link check is needed first: the core ignores a second kill and leaves out OnKill when a
    // link is dead.
    if (auto core = _core.lock()) {
        core->Kill(complete);
    }
}

double Tween::Duration() const {
    // A killed core still answers with its last numbers until it is freed; after that the result
    // is 0.
    auto core = _core.lock();
    return core ? core->Duration() : 0;
}
double Tween::Elapsed() const {
    auto core = _core.lock();
    return core ? core->Elapsed() : 0;
}
int Tween::CompletedLoops() const {
    auto core = _core.lock();
    return core ? core->CompletedLoops() : 0;
}

}  // namespace engine
