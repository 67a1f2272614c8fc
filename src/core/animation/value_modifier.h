#pragma once

#include <cstdint>

#include "engine/animation/clip.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace QM_Core {

enum class ModifierType : int32_t { Constant = 0, Curve = 1 };
constexpr auto EnumNames(ModifierType) {
    return eng::NameList("Constant", "Curve");
}

/// A factor that is either a constant or a curve over a clip's normalised time.
struct ValueModifier {
    ModifierType currentModifierType = ModifierType::Constant;
    float constant = 1;
    eng::Curve curve{"", {{0, 1}, {1, 1}}};   ///< Times are normalised, 0..1.
    eng::Vec4 defaultCurveRect{0, -1, 1, 3};  ///< x min, y min, width, height: where tools show the curve.
    bool serialized = false;

    ValueModifier() = default;
    /// A modifier whose tools show the curve in this range.
    explicit ValueModifier(eng::Vec4 curveRect) : defaultCurveRect(curveRect) {}

    /// 1 for an unknown type.
    float GetValue(float time) const;
    void Describe(eng::Fields& f);
};

}  // namespace QM_Core
