#pragma once
// The line on the ground from the hero to the current step's destination, along the navigation mesh, drawn again
// every recalculationTime while the step runs.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class LineRenderer;
}

namespace OpenWorldZorv {

class NavmeshPathDraw final : public eng::Component {
public:
    eng::Ref<eng::Transform> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;  ///< s between redraws.
    uint32_t groundLayers = ~0u;     ///< What the ends are dropped onto.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;

    void Draw();
    void Stop();
    bool stopped() const { return stopped_; }

private:
    eng::Vec3 GroundPoint(eng::Vec3 point) const;
    eng::LineRenderer* Line();

    eng::Ref<eng::LineRenderer> line_;
    float elapsed_ = 0;
    bool stopped_ = false;
};

}  // namespace OpenWorldZorv
