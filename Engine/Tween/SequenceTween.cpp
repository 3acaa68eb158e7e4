#include "Engine/Tween/SequenceTween.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

SequenceTween::SequenceTween() { SetEase(Ease::Linear); }

double SequenceTween::Span(const TweenCore& tween) { return tween.Delay() + tween.Duration() * std::max(tween.Loops(), 1); }

bool SequenceTween::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween->_killed || tween.get() == this) {
        Log::Warning("A dead tween cannot join a sequence");
        return false;
    }
    if (tween->_parent) {
        Log::Warning("A tween can be in one sequence only");
        return false;
    }
    if (tween->_started) {
        Log::Warning("A tween that already runs cannot join a sequence");
        return false;
    }
    if (tween->Loops() < 0) {
        Log::Warning("An endless tween in a sequence plays one loop");
        tween->SetLoops(1, tween->GetLoopType());
    }
    tween->_parent = this;
    if (tween->_manager) {
        tween->_manager->MarkDirty();
        tween->_manager = nullptr;
    }
    return true;
}

void SequenceTween::Place(Item item) {
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    _lastStart = item.start;
    double end = item.start + (item.tween ? Span(*item.tween) : 0);
    _duration = std::max(_duration, end);
    _items.insert(at, std::move(item));
}

void SequenceTween::Append(std::shared_ptr<TweenCore> tween) { Insert(_duration, std::move(tween)); }

void SequenceTween::Join(std::shared_ptr<TweenCore> tween) { Insert(_lastStart, std::move(tween)); }

void SequenceTween::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!Adopt(tween)) {
        return;
    }
    Place(Item{std::max(at, 0.0), std::move(tween), nullptr});
}

void SequenceTween::AppendCallback(Callback callback) { InsertCallback(_duration, std::move(callback)); }

void SequenceTween::InsertCallback(double at, Callback callback) {
    if (callback) {
        Place(Item{std::max(at, 0.0), nullptr, std::move(callback)});
    }
}

void SequenceTween::AppendInterval(double seconds) {
    if (seconds > 0) {
        _duration += seconds;
    }
}

void SequenceTween::PrependInterval(double seconds) {
    if (seconds <= 0) {
        return;
    }
    for (auto& item : _items) {
        item.start += seconds;
    }
    _lastStart += seconds;
    _duration += seconds;
}

void SequenceTween::Startup() {
    // Children may have had their delay or loops set after they were added.
    for (auto& item : _items) {
        if (item.tween) {
            _duration = std::max(_duration, item.start + Span(*item.tween));
        }
    }
}

void SequenceTween::Render(int loop, double position, bool callbacks) {
    double time = EasedRatio(loop, position) * _duration;
    if (_lastLoop >= 0 && loop != _lastLoop) {
        // Finish the pass of the loop that just ended before the next one starts.
        bool wasBackward = GetLoopType() == LoopType::Yoyo && (_lastLoop % 2) == 1;
        Drive(wasBackward ? 0 : _duration, callbacks);
        if (IsKilled()) {
            return;
        }
        if (GetLoopType() == LoopType::Restart) {
            RewindChildren();
        }
    }
    _lastLoop = loop;
    Drive(time, callbacks);
}

void SequenceTween::Drive(double time, bool callbacks) {
    // A long frame stops at every start and end it passes, so that callbacks
    // come in timeline order (a short tween ends before a longer one joined
    // with it, whatever the frame length).
    if (time > _localTime) {
        std::vector<double> stops;
        for (const auto& item : _items) {
            double end = item.start + (item.tween ? Span(*item.tween) : 0);
            for (double at : {item.start, end}) {
                if (at > _localTime && at < time) {
                    stops.push_back(at);
                }
            }
        }
        if (!stops.empty()) {
            std::sort(stops.begin(), stops.end());
            stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
            for (double at : stops) {
                DriveTo(at, callbacks);
                if (IsKilled()) {
                    return;
                }
            }
        }
    }
    DriveTo(time, callbacks);
}

void SequenceTween::DriveTo(double time, bool callbacks) {
    bool forward = time >= _localTime;
    _localTime = time;
    const size_t count = _items.size();
    for (size_t n = 0; n < count && !IsKilled(); ++n) {
        // Backwards, later items are undone first so earlier ones show last.
        Item& item = _items[forward ? n : count - 1 - n];
        double local = time - item.start;
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child._killed || (local < 0 && !child._started)) {
                continue;
            }
            double childTime = std::clamp(local, 0.0, child.TotalDuration());
            if (child._started && childTime == child._time) {
                continue;
            }
            child.GoTo(childTime, callbacks);
        } else if (forward && !item.fired && local >= 0) {
            item.fired = true;
            if (callbacks) {
                Fire(item.callback);
            }
        } else if (!forward && local < 0) {
            item.fired = false;
        }
    }
}

void SequenceTween::RewindChildren() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->_started && !it->tween->_killed) {
            TweenCore& child = *it->tween;
            child.Rewind();
            child.GoTo(0, false);
            child._completedLoops = 0;
            child._complete = false;
        }
    }
    _localTime = 0;
}

void SequenceTween::Rewind() {
    RewindChildren();
    _lastLoop = -1;
}

void SequenceTween::Released() {
    for (auto& item : _items) {
        if (item.tween && !item.tween->_killed) {
            item.tween->MarkKilled();
        }
    }
}

}  // namespace engine
