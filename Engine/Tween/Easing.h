#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The easing curves tweens offer; each maps 0..1 onto a progress that starts
// at 0 and ends at 1 (back overshoots in between).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "linear", "in-quad", "out-back", "in-out-sine" ... (also "OutBack").
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace engine
