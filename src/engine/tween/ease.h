#pragma once
// Easing curves: progress 0..1 in, eased progress out, 0 at 0 and 1 at 1. Back and elastic curves leave 0..1
// on the way.

#include "engine/data/enum_names.h"

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr auto EnumNames(Ease) {
    return NameList("Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart",
                    "OutQuart", "InOutQuart", "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo", "InOutExpo",
                    "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
                    "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
}

/// The eased progress at `t`, which clamps to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace eng
