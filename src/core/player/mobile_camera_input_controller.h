#pragma once
// Turns one finger's drag on a screen area into the camera input of the player's input manager. It sits on the
// area's UI object and runs after the manager; it writes the camera input only while it tracks a finger, so that
// mouse look and the look axes reach the camera the rest of the time.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_pointer.h"

namespace QM_ThirdPerson {

class LocomotionInputManager;

class MobileCameraInputController : public eng::Component, public eng::UiPointerHandler {
public:
    static constexpr int kNoTouch = -1;

    eng::Ref<LocomotionInputManager> locomotionInput;
    int currentTouchId = kNoTouch;  ///< Finger id of the tracked touch.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    /// Tracks the first touch that began this frame, unless one is tracked already.
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;
    /// Stops tracking.
    void ResetTouch() { currentTouchId = kNoTouch; }

private:
    /// This frame's drag of the tracked finger; ends the tracking when the finger is gone.
    eng::Vec2 TrackedDrag();
};

}  // namespace QM_ThirdPerson
