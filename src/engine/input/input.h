#pragma once
// What the player presses. The window (or the driver) feeds events; the world makes them a frame's state at
// the start of each frame. A press and a release within one frame are both reported, each for that one frame.
//
// Named buttons and axes ("Jump", "Horizontal") are what gameplay reads. Content maps them onto keys; the touch
// controls set them directly. An empty name is never pressed.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/keys.h"
#include "engine/math/math.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 position{0};  ///< Pixels from the bottom left.
    Vec2 delta{0};     ///< Pixels since last frame.
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

/// A named axis made from keys or the mouse.
struct AxisBinding {
    std::string name;
    Key positive = Key::None;
    Key negative = Key::None;
    Key altPositive = Key::None;
    Key altNegative = Key::None;
    enum class Source { Keys, MouseX, MouseY, Scroll } source = Source::Keys;
    float sensitivity = 0.1f;  ///< Per pixel, for mouse axes.
};

/// A named button made from keys.
struct ButtonBinding {
    std::string name;
    Key key = Key::None;
    Key altKey = Key::None;
    bool pointerAction = false;  ///< Fire, attack: its keys read as released while a press went to the UI.
};

class Input {
public:
    // Fed by the platform, between frames.
    void KeyEvent(Key key, bool down);
    void MouseMoved(Vec2 position, Vec2 delta);  ///< Pixels, from the bottom left; delta up positive.
    void Scrolled(float amount);
    void TouchEvent(int id, Touch::Phase phase, Vec2 position);
    /// Focus lost, or the window closed: everything held is released.
    void ReleaseAll();
    /// Applies this frame's events. Called by the world at the start of a frame.
    void BeginFrame();

    // Keys and mouse
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool AnyKeyDown() const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // Named buttons and axes
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Keys give -1, 0 or 1; mouse axes the frame's movement times their sensitivity; set axes their value.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }

    /// The touch controls' way in: a named button held or released, an axis value (until set again).
    void SetButton(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);

    void Bind(ButtonBinding binding);
    void Bind(AxisBinding binding);
    void ClearBindings();

    /// While held (the game is behind a full-screen overlay), named buttons read as released and axes as 0;
    /// keys, the mouse and fingers still reach the UI.
    void HoldBindings(bool held) { bindingsHeld_ = held; }
    bool bindingsHeld() const { return bindingsHeld_; }

    /// While set (a press went to the UI), bindings marked pointerAction read as released this frame.
    void ConsumePointer() { pointerConsumed_ = true; }
    bool pointerConsumed() const { return pointerConsumed_; }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Pending {
        bool pressed = false;
        bool released = false;
        bool final = false;
        bool any = false;
    };
    struct NamedButton {
        KeyState state;
        Pending pending;
    };

    static void Note(Pending& pending, bool held, bool down);
    bool BindingReads(const ButtonBinding& b, bool (Input::*read)(Key) const) const;

    std::array<KeyState, size_t(Key::Count)> keys_{};
    std::array<Pending, size_t(Key::Count)> pendingKeys_{};
    std::unordered_map<std::string, NamedButton> named_;
    std::unordered_map<std::string, float> axes_;
    std::vector<ButtonBinding> buttonBindings_;
    std::vector<AxisBinding> axisBindings_;
    std::vector<Touch> touches_;
    std::vector<Touch> pendingTouches_;
    Vec2 mousePosition_{0}, mouseDelta_{0}, pendingMouseDelta_{0};
    float scroll_ = 0, pendingScroll_ = 0;
    bool pointerConsumed_ = false;
    bool bindingsHeld_ = false;
};

}  // namespace eng
