/*
 * Reads keys, named buttons, axes and the pointer once per update and keeps the results in fields
 * that Describe also exposes. Each action can come from a key or a button, joined by Down, Held
 * and Up. Menu values are sampled on every update, gameplay values just while game time advances.
 */
#include "core/player/locomotion_input_manager.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<LocomotionInputManager> registration("LocomotionInputManager");

// The look axes are per-frame deltas of 0.1 a pixel; the camera wants about a unit a pixel.
constexpr float kCameraAxisScale = 10;
}  // namespace

// Lists the bindings first and the sampled values after them, each under the name it is known by
// outside the class.
void LocomotionInputManager::Describe(eng::Fields& f) {
    f("jumpKey", jumpKey);
    f("dropKey", dropKey);
    f("moveType", moveType);
    f("sprintKey", sprintKey);
    f("interactionKey", interactionKey);
    f("quickSwitchItemKey", quickSwitchItemKey);
    f("selectKey", selectKey);
    f("backKey", backKey);
    f("crouchKey", crouchKey);
    f("cycleToPreviousKey", cycleToPreviousKey);
    f("cycleToNextKey", cycleToNextKey);
    f("jumpButton", jumpButton);
    f("dropButton", dropButton);
    f("moveTypeButton", moveTypeButton);
    f("sprintButton", sprintButton);
    f("interactionButton", interactionButton);
    f("quickSwitchItemButton", quickSwitchItemButton);
    f("selectButton", selectButton);
    f("backButton", backButton);
    f("crouchButton", crouchButton);
    f("cycleToPreviousItemButton", cycleToPreviousItemButton);
    f("cycleToNextItemButton", cycleToNextItemButton);
    // What was sampled, for read-outs.
    f("JumpKeyDown", jumpKeyDown_);
    f("Drop", drop_);
    f("DirectionInput", direction_);
    f("CameraInput", camera_);
    f("ToggleRun", toggleRun_);
    f("SprintKey", sprint_);
    f("Interaction", interaction_);
    f("QuickSwitchItemDown", quickSwitchDown_);
    f("QuickSwitchItemUp", quickSwitchUp_);
    f("Crouch", crouch_);
    f("CycleToPreviousItem", previousItem_);
    f("CycleToNextItem", nextItem_);
    f("MousePosition", mousePosition_, {.unit = "px"});
    f("NavigationInput", navigation_);
    f("Select", select_);
    f("Back", back_);
}

void LocomotionInputManager::OnUpdate() {
    SampleMenuInput();
    // With game time stopped, the menu values above stay current, while the gameplay values keep
    // their last sample until time moves again.
    if (world().time().deltaTime == 0) return;
    SampleGameplayInput();
}

void LocomotionInputManager::SampleMenuInput() {
    const eng::Input& input = world().input();
    // The same axes as direction_, read separately so that menus can still be steered while
    // gameplay sampling is paused.
    navigation_ = {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
    select_ = Down(selectKey, selectButton);
    back_ = Down(backKey, backButton);
    quickSwitchDown_ = Down(quickSwitchItemKey, quickSwitchItemButton);
    // Press and release are both sampled here, so letting go of the key during a pause is noticed.
    quickSwitchUp_ = Up(quickSwitchItemKey, quickSwitchItemButton);
    mousePosition_ = input.mousePosition();
}

void LocomotionInputManager::SampleGameplayInput() {
    const eng::Input& input = world().input();
    previousItem_ = Down(cycleToPreviousKey, cycleToPreviousItemButton);
    nextItem_ = Down(cycleToNextKey, cycleToNextItemButton);
    direction_ = {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
    // A mouse move of 5 pixels arrives as 0.5 and leaves as 5.
    camera_ = eng::Vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")) * kCameraAxisScale;
    jumpKeyDown_ = Down(jumpKey, jumpButton);
    // Drop and sprint last as long as they are held; the other gameplay keys count just in the
    // frame they go down.
    drop_ = Held(dropKey, dropButton);
    toggleRun_ = Down(moveType, moveTypeButton);
    sprint_ = Held(sprintKey, sprintButton);
    interaction_ = Down(interactionKey, interactionButton);
    crouch_ = Down(crouchKey, crouchButton);
}

bool LocomotionInputManager::IsButtonDown(std::string_view buttonName) const {
    return world().input().GetButtonDown(buttonName);
}

bool LocomotionInputManager::IsButtonUp(std::string_view buttonName) const {
    return world().input().GetButtonUp(buttonName);
}

// True in the frame in which either source goes down. Pressing the button while the key is already
// held therefore counts as a new press.
bool LocomotionInputManager::Down(eng::Key key, const std::string& button) const {
    return world().input().GetKeyDown(key) || IsButtonDown(button);
}

bool LocomotionInputManager::Held(eng::Key key, const std::string& button) const {
    return world().input().GetKey(key) || world().input().GetButton(button);
}

bool LocomotionInputManager::Up(eng::Key key, const std::string& button) const {
    return world().input().GetKeyUp(key) || IsButtonUp(button);
}

}  // namespace QM_ThirdPerson
