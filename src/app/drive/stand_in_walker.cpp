#include "app/drive/stand_in_walker.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {
eng::ComponentRegistration<StandInWalker> registration("StandInWalker");
constexpr float kGravity = 9.81f;
}  // namespace

void StandInWalker::Describe(eng::Fields& f) {
    f("speed", speed, {.unit = "m/s", .min = 0});
}

void StandInWalker::OnCreate() {
    capsule_ = Get<eng::CharacterCapsule>();
}

void StandInWalker::OnUpdate() {
    const float dt = world().time().deltaTime;
    eng::Vec3 stick(world().input().GetAxis("Horizontal"), 0, world().input().GetAxis("Vertical"));
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
    eng::CharacterCapsule* capsule = capsule_.Get();
    fallSpeed_ = capsule && capsule->isGrounded() ? 0 : fallSpeed_ + kGravity * dt;
    eng::Vec3 motion = stick * speed * dt + eng::Vec3(0, -(fallSpeed_ + 1) * dt, 0);
    if (capsule)
        capsule->Move(motion);
    else
        transform().Translate(stick * speed * dt, true);
}

}  // namespace app
