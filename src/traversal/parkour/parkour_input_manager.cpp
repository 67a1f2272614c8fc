/*
 * Samples the world's input in OnUpdate and stores the result in four flags that the getters hand
 * out. The setters write the same flags, so a value set from outside lasts only until the next
 * unpaused update samples again.
 */
#include "traversal/parkour/parkour_input_manager.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<ParkourInputManager> registration("ParkourInputManager");
}

void ParkourInputManager::Describe(eng::Fields& f) {
    f("jumpKey", jumpKey);
    f("dropKey", dropKey);
    f("jumpFromHangKey", jumpFromHangKey);
    f("jumpButton", jumpButton);
    f("dropButton", dropButton);
    f("jumpFromHangButton", jumpFromHangButton);
    f("Jump", jump_);
    f("JumpKeyDown", jumpKeyDown_);
    f("Drop", drop_);
    f("JumpFromHang", jumpFromHang_);
}

void ParkourInputManager::OnUpdate() {
    if (world().time().deltaTime == 0) return;
    const eng::Input& input = world().input();
    jump_ = Held(jumpKey, jumpButton);
    // True only in the frame of the press, where jump_ stays true for as long as the key or button
    // is held.
    jumpKeyDown_ = input.GetKeyDown(jumpKey) || (!jumpButton.empty() && input.GetButtonDown(jumpButton));
    drop_ = Held(dropKey, dropButton);
    jumpFromHang_ = Held(jumpFromHangKey, jumpFromHangButton);
}

// An empty button name leaves only the key to count, and the empty test comes first so that such a
// name is not looked up.
bool ParkourInputManager::Held(eng::Key key, const std::string& button) const {
    const eng::Input& input = world().input();
    return input.GetKey(key) || (!button.empty() && input.GetButton(button));
}

}  // namespace QM_ParkourSystem
