/*
 * Compares an axis's raw reading with the state stored for the same name, saves the new state on
 * every call, and reports only the change from inactive to active.
 */
#include "core/player/joystick_helper.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<JoystickHelper> registration("JoystickHelper");

constexpr float kActive = 0.1f;
}  // namespace

bool JoystickHelper::GetAxisDown(std::string_view axisName) {
    bool active = std::fabs(world().input().GetAxisRaw(axisName)) > kActive;
    // A name not yet stored counts as inactive, so an axis already held reports true at its first
    // query.
    auto it = axisStates.find(axisName);
    bool wasActive = it != axisStates.end() && it->second;
    if (it == axisStates.end())
        axisStates.emplace(std::string(axisName), active);
    else
        it->second = active;
    return active && !wasActive;
}

}  // namespace QM_ThirdPerson
