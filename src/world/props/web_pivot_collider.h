#pragma once
// An invisible slab that keeps over the hero while he is not swinging, so that a swing always finds something to
// hang from in open air. It stays where it is while a swing runs, so the rope's anchor does not move.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_SwingSystem {
class SwingController;
}

namespace OpenWorldZorv {

class WebPivotCollider : public eng::Component {
public:
    eng::Ref<QM_SwingSystem::SwingController> swingController;
    float HeightFromPlayer = 20;  ///< m over the swing system's position.
    float MaxHeight = 60;         ///< m, the highest the slab goes.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};

}  // namespace OpenWorldZorv
