/*
 * Points the shared hit mask at the world's capsule layers on start, then moves the listed objects
 * to the layer Cover.
 */
#include "shooter/projectiles/shooter_demo_controller.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/set_shooter_layers_for_demo.h"
#include "shooter/shooter_settings.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterDemoController> registration("ShooterDemoController");
}

void ShooterDemoController::Describe(eng::Fields& f) {
    f("coverObjects", coverObjects);
}

void ShooterDemoController::OnStart() {
    // The mask belongs to the shared settings, so projectiles read it on their next step. Without
    // settings only the cover is set up.
    if (ShooterSettings* settings = ShooterSettings::instance.Get())
        settings->hitIgnoreMask = CapsuleLayersMask(world());
    for (auto& cover : coverObjects)
        if (cover) PutOnLayer(*cover, "Cover");
}

}  // namespace QM_ShooterSystem
