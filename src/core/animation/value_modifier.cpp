/*
 * Yields a factor, fixed or sampled from a curve at the given time, and describes its fields.
 */
#include "core/animation/value_modifier.h"

#include "engine/data/fields.h"

namespace QM_Core {

float ValueModifier::GetValue(float time) const {
    switch (currentModifierType) {
        case ModifierType::Constant:
            return constant;
        case ModifierType::Curve:
            return curve.Evaluate(time);
    }
    return 1;
}

void ValueModifier::Describe(eng::Fields& f) {
    f("currentModifierType", currentModifierType);
    f("constant", constant);
    f("curve", curve);
    f("defaultCurveRect", defaultCurveRect);
    f("serialized", serialized);
    // Set after the fields are read, so it ends up true whatever value was stored.
    if (f.IsReading()) serialized = true;
}

}  // namespace QM_Core
