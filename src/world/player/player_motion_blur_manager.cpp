/*
 * Passes speed-line requests from the ISpeedLines port on to a ScreenLinesAnimator. One instance
 * at a time holds the port, from its creation until its destruction.
 */
#include "world/player/player_motion_blur_manager.h"

#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ui/screen_lines_animator.h"

namespace {
eng::ComponentRegistration<PlayerMotionBlurManager> registration("PlayerMotionBlurManager");
}

void PlayerMotionBlurManager::Describe(eng::Fields& f) {
    f("volume", volume);
    f("screenLinesAnimator", screenLinesAnimator);
    f("motionBlurIntensity", motionBlurIntensity, {.min = 0, .max = 1});
    f("chromaticIntensity", chromaticIntensity, {.min = 0, .max = 1});
    f.Method("EnableMotionBlur", &PlayerMotionBlurManager::EnableMotionBlur);
    f.Method("DisableMotionBlur", &PlayerMotionBlurManager::DisableMotionBlur);
}

void PlayerMotionBlurManager::OnCreate() {
    // The first instance wins: a duplicate destroys its whole object and returns before it can
    // register.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
    Port<ISpeedLines>::Register(*this);
}

void PlayerMotionBlurManager::OnDestroy() {
    // A duplicate passes through here too, and must not unregister the instance that holds the
    // port.
    if (instance_.Get() != this) return;
    Port<ISpeedLines>::Unregister(*this);
    instance_.Reset();
}

void PlayerMotionBlurManager::SetMotionBlur(bool state) {
    ScreenLinesAnimator* lines = screenLinesAnimator.Get();
    // The check covers both directions, so a stop request is dropped as well while the lines'
    // object is inactive.
    if (!lines || !lines->object().activeInHierarchy()) return;
    if (state)
        lines->StartLines();
    else
        lines->StopLines();
}
