/*
 * Moves its object on each update by velocity times deltaTime: 2 m/s over a 0.5 s frame is 1 m.
 */
#include "app/drive/drift.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {
eng::ComponentRegistration<Drift> registration("Drift");
}

void Drift::Describe(eng::Fields& f) {
    f("velocity", velocity, {.unit = "m/s"});
}

void Drift::OnUpdate() {
    transform().Translate(velocity * world().time().deltaTime, true);
}

}  // namespace app
