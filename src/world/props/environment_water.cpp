/*
 * Tosses a hero who touches the water towards the nearest centre point along an arc.
 * OnTriggerEnter picks the point and a level direction, then starts DoWallForwardPush, which moves
 * him a little each frame until the air time is over. IsInAir on his PlayerController stays set
 * for the length of the toss.
 */
#include "world/props/environment_water.h"

#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnvironmentWater> registration("EnvironmentWater");

/// Level and of unit length; zero when too short to have a direction.
eng::Vec3 FlatDirection(eng::Vec3 v) {
    // Height is removed before normalizing, so the result has unit length on the ground: (3, 5, 4)
    // becomes (0.6, 0, 0.8).
    v.y = 0;
    return eng::Normalized(v);
}
}  // namespace

void EnvironmentWater::Describe(eng::Fields& f) {
    f("CenterPoints", CenterPoints);
}

eng::Transform* EnvironmentWater::GetClosestCenterPoint(const eng::Transform& hero) const {
    eng::Transform* best = nullptr;
    float bestDistance = 0;
    for (const auto& point : CenterPoints) {
        eng::Object* o = point.Get();
        if (!o) continue;
        float d = eng::Distance(o->transform().position(), hero.position());
        // The first live point is taken whatever its distance, so no starting maximum is needed;
        // on a tie the earlier point stays.
        if (!best || d < bestDistance) {
            best = &o->transform();
            bestDistance = d;
        }
    }
    return best;
}

void EnvironmentWater::OnTriggerEnter(eng::Collider& other) {
    auto* loco = other.object().Get<QM_ThirdPerson::LocomotionController>();
    if (!loco) return;
    eng::Transform& hero = loco->transform();
    eng::Transform* point = GetClosestCenterPoint(hero);
    // Without a live centre point there is no direction to push in, so nothing happens.
    if (!point) return;
    // A swinging hero is left to his swing.
    if (auto* hub = loco->object().Get<QM_Core::PlayerController>(); hub && hub->isSwing) return;
    eng::Vec3 direction = FlatDirection(point->position() - hero.position());
    // The routine runs on over later frames, so it gets a reference it can test rather than a bare
    // pointer.
    StartRoutine(DoWallForwardPush(eng::Ref<QM_ThirdPerson::LocomotionController>(loco), direction, kPushHeight,
                                   kPushDistance, kPushAirTime));
}

eng::Routine EnvironmentWater::DoWallForwardPush(eng::Ref<QM_ThirdPerson::LocomotionController> loco,
                                                 eng::Vec3 forwardDir, float height, float forwardDistance,
                                                 float airTime) {
    if (!loco) co_return;
    eng::Ref<QM_Core::PlayerController> hub(loco->object().Get<QM_Core::PlayerController>());
    eng::Ref<eng::CharacterCapsule> capsule(loco->object().Get<eng::CharacterCapsule>());
    if (hub) hub->IsInAir = true;
    const eng::Vec3 startPos = loco->transform().position();
    forwardDir = FlatDirection(forwardDir);
    const eng::Vec3 endPos = startPos + forwardDir * forwardDistance;
    float timer = 0;
    while (timer < airTime) {
        // Tested on each pass, since the hero may be destroyed during the wait for the next frame.
        if (!loco) co_return;  // the hero is gone
        timer += world().time().deltaTime;
        const float u = airTime > 0 ? timer / airTime : 1;
        // The last frame can carry the timer past airTime; clamping keeps the level part of the
        // path from going beyond endPos.
        eng::Vec3 target = startPos + (endPos - startPos) * eng::Clamp01(u);
        // A parabola that is zero at u = 0 and u = 1 and highest midway: at u = 0.5 it adds 4 *
        // height * 0.25, which is exactly height.
        target.y += 4 * height * u * (1 - u);
        // The step is measured from where the hero is now, so movement the capsule couldn't make
        // in one frame is attempted again in the next.
        const eng::Vec3 step = target - loco->transform().position();
        if (capsule)
            capsule->Move(step);
        else
            loco->transform().SetPosition(target);
        co_await eng::NextFrame();
    }
    if (hub) hub->IsInAir = false;
}

}  // namespace OpenWorldZorv
