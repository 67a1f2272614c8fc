/*
 * Each frame outside a swing, it puts its object straight above the swing controller, up to a
 * fixed ceiling.
 */
#include "world/props/web_pivot_collider.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "traversal/swing/swing_controller.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WebPivotCollider> registration("WebPivotCollider");
}

void WebPivotCollider::Describe(eng::Fields& f) {
    f("swingController", swingController);
    f("HeightFromPlayer", HeightFromPlayer, {.unit = "m"});
    f("MaxHeight", MaxHeight, {.unit = "m"});
}

void WebPivotCollider::OnUpdate() {
    QM_SwingSystem::SwingController* swing = swingController.Get();
    if (!swing || swing->InAction()) return;
    eng::Vec3 p = swing->transform().position();
    // With the defaults, a hero at 30 m has the slab at 50; at 45 m it would be at 65 and is held
    // at 60.
    p.y = std::min(MaxHeight, p.y + HeightFromPlayer);
    transform().SetPosition(p);
}

}  // namespace OpenWorldZorv
