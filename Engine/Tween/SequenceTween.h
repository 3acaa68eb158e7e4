#pragma once

#include <memory>
#include <vector>

#include "Engine/Tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks. Its children are driven by it alone:
// once put into a sequence a tween leaves the manager's list.
class SequenceTween final : public TweenCore {
public:
    SequenceTween();

    // After everything so far.
    void Append(std::shared_ptr<TweenCore> tween);
    // At the start of the item added last.
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void AppendCallback(Callback callback);
    void InsertCallback(double at, Callback callback);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);

    double Duration() const override { return _duration; }
    size_t ItemCount() const { return _items.size(); }

protected:
    void Startup() override;
    void Render(int loop, double position, bool callbacks) override;
    void Rewind() override;
    void Released() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        Callback callback;
        bool fired = false;
    };

    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    void Place(Item item);
    static double Span(const TweenCore& tween);
    void Drive(double time, bool callbacks);
    void DriveTo(double time, bool callbacks);
    void RewindChildren();

    std::vector<Item> _items;  // by start time, ties in the order added
    double _lastStart = 0;
    double _localTime = 0;
    int _lastLoop = -1;
};

}  // namespace engine
