/*
 * Each frame reads the button axes, lets held arrow keys override them, eases the speed toward the
 * wanted one, then turns and moves the transform directly.
 */
#include "city/sample/player_car.h"

#include <algorithm>
#include <cmath>

#include "city/sample/ui_input_old.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::UrbanSystem::Internal {
namespace {
eng::ComponentRegistration<PlayerCar> registration("PlayerCar");
}

void PlayerCar::Describe(eng::Fields& f) {
    f("maxSpeed", maxSpeed, {.unit = "m/s", .min = 0});
    f("reverseSpeed", reverseSpeed, {.unit = "m/s", .min = 0});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("turnRate", turnRate, {.unit = "°/s"});
    f("speed", speed_, {.unit = "m/s"});
}

void PlayerCar::OnStart() {
    // Reuses a button component already on the object, so its saved state is kept and no second
    // one is added.
    UIInputOld* buttons = object().Get<UIInputOld>();
    if (!buttons) buttons = &object().Add<UIInputOld>();
    buttons_.Reset(&buttons->Initialize());
    input_ = buttons;
}

void PlayerCar::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    float steer = 0, throttle = 0;
    // The reference guards the plain input_ pointer, which points to the same component and is
    // only used while that exists.
    if (buttons_) {
        steer = input_->GetHorizontalInput();
        throttle = input_->GetVerticalInput();
    }
    // The arrow keys, for a desk.
    const eng::Input& keys = world().input();
    // Keys are read in turn, so Down beats Up and Right beats Left when both are held.
    if (keys.GetKey(eng::Key::UpArrow)) throttle = 1;
    if (keys.GetKey(eng::Key::DownArrow)) throttle = -1;
    if (keys.GetKey(eng::Key::LeftArrow)) steer = -1;
    if (keys.GetKey(eng::Key::RightArrow)) steer = 1;

    const float wanted = throttle >= 0 ? throttle * maxSpeed : throttle * reverseSpeed;
    // The min and max stop at the wanted speed instead of overshooting: from 0 at 6 m/s² and dt
    // 0.1, one step gives 0.6.
    speed_ =
        speed_ < wanted ? std::min(speed_ + acceleration * dt, wanted) : std::max(speed_ - acceleration * dt, wanted);

    eng::Transform& t = transform();
    // No turn at standstill, and reversing flips it. At half of maxSpeed, full steer, 70 °/s and
    // dt 0.1, the turn is 3.5°. The 0.1 floor avoids dividing by zero.
    const float turn = steer * turnRate * dt * std::clamp(speed_ / std::max(maxSpeed, 0.1f), -1.0f, 1.0f);
    t.SetRotation(t.rotation() * eng::AngleAxis(turn, eng::kUp));
    // The forward direction is read after the rotation is set, so the car moves along its new
    // heading.
    t.SetPosition(t.position() + t.forward() * (speed_ * dt));
}

}  // namespace Trov::UrbanSystem::Internal
