#include "Engine/Tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr float backOvershoot = 1.70158f;
constexpr float pi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBack(float t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); }

float InOutBack(float t) {
    constexpr float s = backOvershoot * 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * u * u * ((s + 1) * u - s);
    }
    float u = 2 * t - 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

constexpr std::array<std::string_view, 16> names = {
    "linear",   "in-quad",   "out-quad",   "in-out-quad",   "in-cubic",  "out-cubic",
    "in-out-cubic", "in-sine", "out-sine", "in-out-sine",   "in-back",   "out-back",
    "in-out-back",  "in-bounce", "out-bounce", "in-out-bounce",
};

// "OutBack", "out_back" and "out-back" all compare equal.
std::string Canonical(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4 * t * t * t;
        }
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(pi * t));
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1 - InBack(1 - t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    std::string wanted = Canonical(name);
    for (size_t i = 0; i < names.size(); ++i) {
        if (Canonical(names[i]) == wanted) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    auto index = static_cast<size_t>(ease);
    return index < names.size() ? names[index] : "linear";
}

}  // namespace engine
