#include "city/npcs/walker_agent.h"

#include <algorithm>

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WalkerAgent> registration("WalkerAgent");
}

void WalkerAgent::Describe(eng::Fields& f) {
    f("route", route);
    f("arriveDistance", arriveDistance, {.unit = "m", .min = 0});
    f("fullSteerAngle", fullSteerAngle, {.unit = "deg", .min = 1, .max = 180});
    f("cruiseSpeed", cruiseSpeed, {.unit = "m/s", .min = 0});
    f("detectRadius", detectRadius, {.unit = "m", .min = 0});
    f("pauseAtPointSeconds", pauseAtPointSeconds, {.unit = "s", .min = 0});
    f("holdForPlayer", holdForPlayer);
    f("OnPlayerDetected", OnPlayerDetected);
}

void WalkerAgent::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    // The player first: a walker who greets him is held in the same frame, before it takes another step.
    WatchPlayer();
    Steer(dt);
}

void WalkerAgent::Steer(float dt) {
    if (!drive_) return;
    eng::Object* points = route.Get();
    const int count = points ? int(points->children().size()) : 0;
    const bool upsideDown = transform().up().y < 0;
    if (count == 0) {
        drive_(0, 1, 0, upsideDown);
        return;
    }
    point_ %= count;
    const eng::Vec3 toPoint =
        eng::Flat(points->children()[size_t(point_)]->transform().position() - transform().position());
    if (eng::Length(toPoint) <= arriveDistance) {
        point_ = (point_ + 1) % count;
        pause_ = pauseAtPointSeconds;
    }
    if (pause_ > 0) {
        pause_ -= dt;
        drive_(0, 1, 0, upsideDown);
        return;
    }
    // A walker who has seen the player stands to say hello until he goes.
    if (holdForPlayer && playerNear_) {
        drive_(0, 1, 0, upsideDown);
        return;
    }
    const float angle = eng::SignedAngle(eng::Flat(transform().forward()), toPoint, eng::Vec3(0, 1, 0));
    const float steering = std::clamp(angle / fullSteerAngle, -1.0f, 1.0f);
    const float forwardSpeed = speed_ ? speed_().z : 0;
    const float brake = forwardSpeed > cruiseSpeed ? 1.0f : 0.0f;
    // Ease off while turning hard, so that a walker rounds a corner instead of circling the point.
    const float throttle = 1.0f - 0.7f * std::abs(steering);
    drive_(steering, brake, throttle, upsideDown);
}

void WalkerAgent::WatchPlayer() {
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* player = players ? players->CurrentPlayer() : nullptr;
    const bool near = player && eng::Distance(player->transform().position(), transform().position()) <= detectRadius;
    if (near && !playerNear_) OnPlayerDetected.Raise();
    playerNear_ = near;
}

}  // namespace OpenWorldZorv
