/*
 * Steps all tweens from one list and lets callbacks add or kill tweens while that list is being
 * walked. Killed tweens are only flagged; Compact erases them once no walk is in progress, so
 * indices and raw core pointers hold throughout. Tweens inside a sequence are passed over, since
 * their parent moves them. Current chooses the manager that new tweens are added to.
 */
#include "Engine/Tween/TweenManager.h"

#include <algorithm>

#include <exception>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace engine {

namespace {
// Not owned: whoever binds a manager keeps it alive, and its destructor clears this pointer.
TweenManager* boundManager = nullptr;
}  // namespace

TweenManager::~TweenManager() {
    for (auto& tween : _tweens) {
        // A core can outlive the manager if someone still holds it, and a later kill must not
        // reach back here.
        tween->_manager = nullptr;
    }
    if (boundManager == this) {
        boundManager = nullptr;
    }
}

TweenManager& TweenManager::Current() {
    if (boundManager) {
        return *boundManager;
    }
    if (Engine::HasCurrent()) {
        return Engine::Current().GetSystem<TweenManager>();
    }
    static TweenManager fallback;
    return fallback;
}

void TweenManager::Update() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Bind(TweenManager* manager) { boundManager = manager; }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    // A second entry for the same tween would step it twice per frame.
    if (!tween || tween->_manager == this) {
        return;
    }
    tween->_manager = this;
    _tweens.push_back(std::move(tween));
}

void TweenManager::Update(double scaled, double unscaled) {
    // An Update called from a tween callback does nothing, so no tween advances twice in one
    // frame.
    if (_updating) {
        return;
    }
    _updating = true;
    ++_walking;
    // Tweens added by callbacks land behind `count` and wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a callback that adds a tween may reallocate the
        // vector. The core itself stays put.
        TweenCore* tween = _tweens[i].get();
        // Tested when its turn comes, because a tween earlier in this pass may have killed, paused
        // or parented this one.
        if (tween->_killed || tween->_parent || !tween->_playing || tween->_complete) {
            continue;
        }
        try {
            tween->Advance(tween->_unscaled ? unscaled : scaled);
            if (!tween->_killed && tween->_complete && tween->_autoKill) {
                // Inside the try, so a throwing OnKill is caught as well.
                tween->Kill();
            }
        } catch (const std::exception& exception) {
            // The tween's state is unknown after a throw: it goes, the others run on.
            Log::Exception(std::string("Exception in a tween callback: ") + exception.what());
            tween->KillSilently();
        } catch (...) {
            Log::Exception("Exception in a tween callback");
            tween->KillSilently();
        }
    }
    _updating = false;
    // Lowered before Compact, which does nothing while the count is above zero.
    --_walking;
    Compact();
}

void TweenManager::Compact() {
    if (!_dirty || _walking > 0) {
        return;
    }
    // Cleared before erasing, so a kill made while closures are destroyed marks the list again for
    // the next compaction.
    _dirty = false;
    // Released outside any callback, so no closure is destroyed while it runs.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) { return tween->_killed || tween->_parent; });
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    // Tweens are matched by the target's life record, the same pointer SetTarget stored in them.
    const ObjectLife* identity = target->Life().get();
    int killed = 0;
    // A counter rather than a flag, because this may run from a callback inside Update or another
    // Kill; only the outermost walk compacts.
    ++_walking;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (!tween->_killed && !tween->_parent && tween->TargetIdentity() == identity) {
            tween->Kill(complete);
            ++killed;
        }
    }
    --_walking;
    Compact();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    ++_walking;
    // Tweens made by callbacks during this walk lie beyond the count and survive it.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (!tween->_killed && !tween->_parent) {
            tween->Kill(complete);
        }
    }
    --_walking;
    Compact();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        // Killed tweens can still sit in the list until the next compaction, so they are filtered
        // out.
        return !tween->_killed && !tween->_parent;
    }));
}

size_t TweenManager::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        // A child would answer with its parent's state, so counting it would count the sequence
        // again.
        return !tween->_parent && tween->IsPlaying();
    }));
}

}  // namespace engine
