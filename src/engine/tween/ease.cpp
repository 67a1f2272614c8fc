#include "engine/tween/ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             ///< How far back curves overshoot (about 10 %).
constexpr float kBackInOut = kBack * 1.525f;  ///< The same overshoot for each half of the in-out curve.

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// Each family is given by its "in" curve; "out" mirrors it and "in-out" joins the two halves.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::InCirc:
            return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::InElastic:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        default:
            return t;
    }
}

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // Four parabolas, each bounce lower: their centres and the height each falls short of 1.
    auto arc = [&](float centre, float shortfall) {
        float u = t - centre / d;
        return n * u * u + 1 - shortfall;
    };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.25f);
    if (t < 2.5f / d) return arc(2.25f, 0.0625f);
    return arc(2.625f, 0.015625f);
}

float InOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const int kind = int(ease);
    if (ease == Ease::Linear) return t;
    if (ease == Ease::OutBounce) return OutBounce(t);
    if (ease == Ease::InBounce) return 1 - OutBounce(1 - t);
    if (ease == Ease::InOutBounce) return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    if (ease == Ease::InOutBack) return InOutBack(t);
    // Families come in threes: in, out, in-out.
    const Ease family = Ease(kind - (kind - 1) % 3);
    switch ((kind - 1) % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1 - In(family, 1 - t);
        default:
            return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
    }
}

}  // namespace eng
