#pragma once
// The controls every piece of gameplay input goes through: named buttons and axes that the on-screen touch
// controls (stick, look area, buttons, grouped in panels) set, and that keys and the mouse reach through the
// input's bindings (Input::Bind) under the same names.
//
// Look axes are per-frame deltas: about 0.1 a pixel of mouse or finger movement, up positive, times the look
// sensitivity. A touch button's key presses the same named button; like a click, it is refused while the button is
// hidden or blocked. What a finger or a touch button's key presses reads as pressed from the next frame on.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/module.h"
#include "engine/scene/ref.h"

namespace eng {

class TouchButton;
class TouchPanel;

class TouchControls final : public Module {
public:
    static constexpr float kLookPerPixel = 0.1f;

    std::string_view ModuleName() const override { return "TouchControls"; }

    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";

    void SetLookSensitivity(float sensitivity);
    float lookSensitivity() const { return lookSensitivity_; }

    /// Finger movement on a look area this frame, pixels.
    void AddLook(Vec2 pixels) { fingerLook_ += pixels; }
    /// After the UI's pointers: sets the look axes and the touch buttons' keys. Called by the UI module.
    void AfterPointers(World& world);

    /// Every touch panel of the loaded scenes, inactive ones too.
    std::vector<TouchPanel*> Panels(World& world) const;
    /// False when no panel has the name.
    bool SetPanelEnabled(World& world, std::string_view name, bool enabled);
    void SetAllPanelsEnabled(World& world, bool enabled);

private:
    float lookSensitivity_ = 1;
    Vec2 fingerLook_{0};
    std::vector<Ref<TouchButton>> shownButtons_;  ///< Scratch of each frame, kept to spare allocations.
};

}  // namespace eng
