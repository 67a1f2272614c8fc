#pragma once
// A round on-screen button under the right thumb that holds a named button while a finger is on it. Its key
// presses the same name, unless the button is hidden or blocked; while the touch layout is off the key shows
// in a cap at its corner.

#include <string>

#include "engine/input/keys.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class Input;

class TouchButton final : public UiGraphic, public UiPointerHandler {
public:
    std::string buttonName;
    std::string icon;   ///< A name in the icon font.
    std::string label;  ///< A short word under the icon; may be empty.
    Key key = Key::None;

    TouchButton() { color = Color{0.06f, 0.07f, 0.10f, 0.72f}; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    /// Presses and releases the named button by the key (called by the touch controls each frame).
    void ReadKey(Input& input);
    bool held() const { return finger_ != kNone || keyHeld_; }

private:
    static constexpr int kNone = -100;
    void Set(bool down);

    int finger_ = kNone;
    bool keyHeld_ = false;
    bool published_ = false;
};

}  // namespace eng
