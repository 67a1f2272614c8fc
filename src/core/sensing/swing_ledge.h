#pragma once
// Marks an object whose colliders a swing rope may hook onto; the scanner accepts only hits on such colliders.
// The hook point is for drawing the anchor in a debug view.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace QM_SwingSystem {

class SwingLedge : public eng::Component {
public:
    bool showHookPoint = true;
    float gizmosRadius = 0.1f;        ///< m
    eng::Vec3 hookPoint{0, 0.1f, 0};  ///< m, local offset of the anchor point.

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_SwingSystem
