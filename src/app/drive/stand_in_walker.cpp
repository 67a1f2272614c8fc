/*
 * Each update turns two input axes into a horizontal velocity and hands it, with a falling speed,
 * to the object's capsule; without an enabled capsule the object is moved directly and gravity
 * plays no part.
 */
#include "app/drive/stand_in_walker.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {
eng::ComponentRegistration<StandInWalker> registration("StandInWalker");
}

void StandInWalker::Describe(eng::Fields& f) {
    f("speed", speed, {.unit = "m/s", .min = 0});
    f("gravity", gravity, {.unit = "m/s²", .min = 0});
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
    f("view", view);
}

void StandInWalker::OnUpdate() {
    float dt = world().time().deltaTime;
    const eng::Input& input = world().input();
    eng::Vec3 wish(input.GetAxis(horizontalAxis), 0, input.GetAxis(verticalAxis));
    eng::Transform& heading = view ? *view : transform();
    float yaw = heading.eulerAngles().y;
    // Only yaw counts, so a tilted view neither lifts nor slows the walk. Axes of (1, 1) have
    // length 1.41 and are cut to 1, so diagonals are no faster.
    eng::Vec3 move = eng::AngleAxis(yaw, eng::kUp) * eng::ClampLength(wish, 1) * speed;
    auto* capsule = object().Get<eng::CharacterCapsule>();
    if (!capsule || !capsule->enabled()) {
        transform().Translate(move * dt, true);
        return;
    }
    fall_ = capsule->isGrounded() ? 0 : fall_ + gravity * dt;
    // A grounded walker still moves down at 1 m/s.
    capsule->Move((move + eng::Vec3(0, -std::max(fall_, 1.0f), 0)) * dt);
}

}  // namespace app
