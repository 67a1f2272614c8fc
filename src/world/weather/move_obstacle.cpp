/*
 * Turns its object a little each frame, in proportion to the frame's time.
 */
#include "world/weather/move_obstacle.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<moveObstacle> registration("moveObstacle");
}

void moveObstacle::Describe(eng::Fields& f) {
    f("speed", speed, {.unit = "deg/s"});
}

void moveObstacle::OnUpdate() {
    eng::Transform& t = object().transform();
    // Multiplied on the right, the turn is about the object's own axis even when it is tilted.
    t.SetLocalRotation(t.localRotation() * eng::AngleAxis(speed * world().time().deltaTime, eng::kUp));
}
