#include "Engine/Tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    return WithSequence([&](SequenceTween& s) { s.Append(tween.Core()); });
}
Sequence& Sequence::Join(const Tween& tween) {
    return WithSequence([&](SequenceTween& s) { s.Join(tween.Core()); });
}
Sequence& Sequence::Insert(double at, const Tween& tween) {
    return WithSequence([&](SequenceTween& s) { s.Insert(at, tween.Core()); });
}
Sequence& Sequence::AppendCallback(Callback callback) {
    return WithSequence([&](SequenceTween& s) { s.AppendCallback(std::move(callback)); });
}
Sequence& Sequence::InsertCallback(double at, Callback callback) {
    return WithSequence([&](SequenceTween& s) { s.InsertCallback(at, std::move(callback)); });
}
Sequence& Sequence::AppendInterval(double seconds) {
    return WithSequence([&](SequenceTween& s) { s.AppendInterval(seconds); });
}
Sequence& Sequence::PrependInterval(double seconds) {
    return WithSequence([&](SequenceTween& s) { s.PrependInterval(seconds); });
}

}  // namespace engine
