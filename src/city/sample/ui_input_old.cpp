/*
 * Button names travel from content through the static events to PointerDown and PointerUp, which
 * only set or clear held flags, apart from the scene restart. Step then turns those flags into the
 * two axes once a frame. The events are shared by all instances, so each subscribed component
 * hears each press.
 */
#include "city/sample/ui_input_old.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace Trov::UrbanSystem::Internal {
namespace {
eng::ComponentRegistration<UIInputOld> registration("UIInputOld");

float MoveTowards(float value, float target, float step) {
    // Clamping at the target keeps a large step from swinging past it and back.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
}  // namespace

void UIInputOld::Describe(eng::Fields& f) {
    f("horizontalInput", horizontalInput, {.min = -1, .max = 1});
    f("verticalInput", verticalInput, {.min = -1, .max = 1});
    f("left", left);
    f("right", right);
    f("up", up);
    f("down", down);
    // Content binds to these names, yet they lead to the private by-value wrappers, not to the
    // static methods of the same name.
    f.Method("TriggerButtonDownEvent", &UIInputOld::ButtonDown);
    f.Method("TriggerButtonUpEvent", &UIInputOld::ButtonUp);
}

UIInputOld& UIInputOld::Initialize() {
    // The flag makes repeated calls harmless; a second subscription would handle each press twice.
    if (!subscribed_) {
        onButtonDown.Add(this, &UIInputOld::PointerDown);
        onButtonUp.Add(this, &UIInputOld::PointerUp);
        subscribed_ = true;
    }
    return *this;
}

void UIInputOld::OnDestroy() {
    // The events are static and outlive the component, so its handlers must be removed before it
    // goes.
    onButtonDown.Remove(this, &UIInputOld::PointerDown);
    onButtonUp.Remove(this, &UIInputOld::PointerUp);
    subscribed_ = false;
}

void UIInputOld::TriggerButtonDownEvent(const std::string& name) {
    if (onButtonDown.Count() > 0) onButtonDown.Raise(name);
}

void UIInputOld::TriggerButtonUpEvent(const std::string& name) {
    if (onButtonUp.Count() > 0) onButtonUp.Raise(name);
}

void UIInputOld::PointerDown(const std::string& name) {
    if (name == "Restart") {
        world().LoadScene(world().sceneName());
    } else if (name == "Left") {
        // The latest press wins: pressing Left clears Right, so Step never sees both held through
        // this path.
        left = true;
        right = false;
    } else if (name == "Right") {
        left = false;
        right = true;
    } else if (name == "Up") {
        up = true;
        down = false;
    } else if (name == "Down") {
        up = false;
        down = true;
    }
}

void UIInputOld::PointerUp(const std::string& name) {
    // Clears only its own flag: after Left then Right, letting go of Left leaves the car steering
    // right.
    if (name == "Left") left = false;
    if (name == "Right") right = false;
    if (name == "Up") up = false;
    if (name == "Down") down = false;
}

void UIInputOld::OnUpdate() {
    Step(world().time().deltaTime);
}

void UIInputOld::Step(float dt) {
    // Steering ramps from its present value and eases back on release: at 0.5 with dt 0.05, the
    // return step is 0.25, so centre takes two frames.
    if (left)
        horizontalInput -= dt;
    else if (right)
        horizontalInput += dt;
    else
        horizontalInput = MoveTowards(horizontalInput, 0, kSteerReturnRate * dt);
    horizontalInput = std::clamp(horizontalInput, -1.0f, 1.0f);

    // Unlike steering, a released throttle drops to zero at once.
    if (up)
        verticalInput += dt;
    else if (down)
        verticalInput -= dt;
    else
        verticalInput = 0;
    verticalInput = std::clamp(verticalInput, -1.0f, 1.0f);
}

}  // namespace Trov::UrbanSystem::Internal
