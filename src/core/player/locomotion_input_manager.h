#pragma once
// The player's input, sampled once a frame into plain flags and axes that every character system reads instead of
// asking the input itself. Each action answers to its key and, when its button name is set, to that named button
// of the touch controls. While the game is paused (frame time 0) the gameplay flags keep their last values; the
// menu inputs go on.

#include <string>
#include <string_view>

#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace QM_ThirdPerson {

class LocomotionInputManager : public eng::Component {
public:
    eng::Key jumpKey = eng::Key::Space;
    eng::Key dropKey = eng::Key::E;
    eng::Key moveType = eng::Key::Tab;
    eng::Key sprintKey = eng::Key::LeftShift;
    eng::Key interactionKey = eng::Key::E;
    eng::Key quickSwitchItemKey = eng::Key::CapsLock;
    eng::Key selectKey = eng::Key::E;
    eng::Key backKey = eng::Key::Escape;
    eng::Key crouchKey = eng::Key::C;
    eng::Key cycleToPreviousKey = eng::Key::Alpha3;
    eng::Key cycleToNextKey = eng::Key::Alpha4;

    // Named buttons of the touch controls; empty: the key alone.
    std::string jumpButton;
    std::string dropButton;
    std::string moveTypeButton;
    std::string sprintButton;
    std::string interactionButton;
    std::string quickSwitchItemButton;
    std::string selectButton;
    std::string backButton;
    std::string crouchButton;
    std::string cycleToPreviousItemButton;
    std::string cycleToNextItemButton;

    /// Samples before the player hub, so that its systems read this frame's input.
    LocomotionInputManager() { SetOrder(-21); }

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    bool JumpKeyDown() const { return jumpKeyDown_; }
    bool Drop() const { return drop_; }                      ///< Held.
    eng::Vec2 DirectionInput() const { return direction_; }  ///< Raw "Horizontal", "Vertical".
    /// The smoothed look axes × 10, or a finger's drag in pixels from the camera drag area.
    eng::Vec2 CameraInput() const { return camera_; }
    void SetCameraInput(eng::Vec2 value) { camera_ = value; }
    bool ToggleRun() const { return toggleRun_; }
    bool SprintKey() const { return sprint_; }  ///< Held.
    bool Interaction() const { return interaction_; }
    bool QuickSwitchItemDown() const { return quickSwitchDown_; }
    bool QuickSwitchItemUp() const { return quickSwitchUp_; }
    bool Crouch() const { return crouch_; }
    bool CycleToPreviousItem() const { return previousItem_; }
    bool CycleToNextItem() const { return nextItem_; }
    eng::Vec2 MousePosition() const { return mousePosition_; }  ///< Pixels from the bottom left.
    eng::Vec2 NavigationInput() const { return navigation_; }
    bool Select() const { return select_; }
    bool Back() const { return back_; }

    /// False for an empty or unknown name; else whether the named button went down (up) this frame.
    bool IsButtonDown(std::string_view buttonName) const;
    bool IsButtonUp(std::string_view buttonName) const;

private:
    void SampleMenuInput();
    void SampleGameplayInput();
    bool Down(eng::Key key, const std::string& button) const;
    bool Held(eng::Key key, const std::string& button) const;
    bool Up(eng::Key key, const std::string& button) const;

    bool jumpKeyDown_ = false;
    bool drop_ = false;
    eng::Vec2 direction_{0};
    eng::Vec2 camera_{0};
    bool toggleRun_ = false;
    bool sprint_ = false;
    bool interaction_ = false;
    bool quickSwitchDown_ = false;
    bool quickSwitchUp_ = false;
    bool crouch_ = false;
    bool previousItem_ = false;
    bool nextItem_ = false;
    eng::Vec2 mousePosition_{0};
    eng::Vec2 navigation_{0};
    bool select_ = false;
    bool back_ = false;
};

}  // namespace QM_ThirdPerson
