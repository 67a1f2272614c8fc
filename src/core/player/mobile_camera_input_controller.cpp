/*
 * Follows one finger from press to release and hands its movement to the input manager as camera
 * input. A press picks the finger's id, the frame update looks that id up among the current
 * touches and passes on its delta, and a release, a cancelled touch or a vanished finger clears
 * the id.
 */
#include "core/player/mobile_camera_input_controller.h"

#include <algorithm>

#include "core/player/locomotion_input_manager.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<MobileCameraInputController> registration("MobileCameraInputController");
}

void MobileCameraInputController::Describe(eng::Fields& f) {
    f("locomotionInput", locomotionInput);
    f("currentTouchId", currentTouchId);
    f.Method("ResetTouch", &MobileCameraInputController::ResetTouch);
}

void MobileCameraInputController::OnPointerDown(const eng::PointerEvent&) {
    // A second finger on the area cannot take the camera over from the first.
    if (currentTouchId != kNoTouch) return;
    for (const eng::Touch& touch : world().input().touches())
        if (touch.phase == eng::Touch::Phase::Began) {
            currentTouchId = touch.id;
            return;
        }
}

void MobileCameraInputController::OnPointerUp(const eng::PointerEvent&) {
    ResetTouch();
}

void MobileCameraInputController::OnUpdate() {
    if (currentTouchId == kNoTouch) return;
    // TrackedDrag may end the tracking; the zero it then returns is still written below, so the
    // last drag does not linger.
    eng::Vec2 drag = TrackedDrag();
    if (auto* input = locomotionInput.Get()) input->SetCameraInput(drag);
}

eng::Vec2 MobileCameraInputController::TrackedDrag() {
    const auto& touches = world().input().touches();
    // With no touches reported at all the finger is taken to be still down.
    if (touches.empty()) return eng::Vec2(0);
    auto it =
        std::find_if(touches.begin(), touches.end(), [this](const eng::Touch& t) { return t.id == currentTouchId; });
    if (it == touches.end() || it->phase == eng::Touch::Phase::Ended || it->phase == eng::Touch::Phase::Canceled) {
        ResetTouch();
        return eng::Vec2(0);
    }
    // A resting finger gives zero.
    return it->phase == eng::Touch::Phase::Moved ? it->delta : eng::Vec2(0);
}

}  // namespace QM_ThirdPerson
