/*
 * Collects input events between frames and turns them into key, button and touch state that holds
 * for one whole frame. Key, button, touch and scroll events only fill pending records; BeginFrame
 * folds these into the readable state and clears them. Mouse position and set axes skip that stage
 * and change at once. The named queries combine the bindings, read through the key getters, with
 * what SetButton and SetAxis stored.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {
namespace {

// The old held value feeds the up test, so held is assigned last. A tap from rest gives down and
// up with held false; a held key released and pressed again gives all three true.
void Apply(bool& held, bool& down, bool& up, bool pressed, bool released, bool final) {
    down = pressed;
    up = released || (held && !final && !pressed);
    held = final;
}

}  // namespace

void Input::Note(Pending& p, bool held, bool down) {
    // Against the state the events so far in this frame left, so that a release and a new press are both seen.
    const bool now = p.any ? p.final : held;
    // A repeated down event for a key that is already down matches neither test, so auto-repeat
    // makes no new press.
    if (down && !now) p.pressed = true;
    if (!down && now) p.released = true;
    p.final = down;
    p.any = true;
}

void Input::KeyEvent(Key key, bool down) {
    // Count would index one past the end of both arrays.
    if (key == Key::None || key >= Key::Count) return;
    Note(pendingKeys_[size_t(key)], keys_[size_t(key)].held, down);
}

void Input::MouseMoved(Vec2 position, Vec2 delta) {
    mousePosition_ = position;
    // Deltas add up until BeginFrame takes them, so several moves in one frame all count.
    pendingMouseDelta_ += delta;
}

void Input::Scrolled(float amount) {
    pendingScroll_ += amount;
}

void Input::TouchEvent(int id, Touch::Phase phase, Vec2 position) {
    // The delta stays zero here; BeginFrame works it out from successive positions.
    pendingTouches_.push_back(Touch{id, position, Vec2(0), phase});
}

void Input::ReleaseAll() {
    // Releases go through the normal event path, so GetKeyUp reports them after the next
    // BeginFrame. Checking the pending state too catches a key pressed since the last frame.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].held || pendingKeys_[i].final) KeyEvent(Key(i), false);
    // The name already exists in the map, so SetButton inserts nothing and the loop stays valid.
    for (auto& [name, button] : named_)
        if (button.state.held || button.pending.final) SetButton(name, false);
    for (auto& [name, value] : axes_)
        value = 0;
    for (const Touch& t : touches_)
        if (t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled)
            pendingTouches_.push_back(Touch{t.id, t.position, Vec2(0), Touch::Phase::Canceled});
}

void Input::BeginFrame() {
    for (size_t i = 0; i < keys_.size(); ++i) {
        KeyState& k = keys_[i];
        Pending& p = pendingKeys_[i];
        // With no events a key keeps its held state, but its down and up flags last one frame
        // only.
        if (p.any)
            Apply(k.held, k.down, k.up, p.pressed, p.released, p.final);
        else
            k.down = k.up = false;
        p = {};
    }
    for (auto& [name, button] : named_) {
        Pending& p = button.pending;
        if (p.any)
            Apply(button.state.held, button.state.down, button.state.up, p.pressed, p.released, p.final);
        else
            button.state.down = button.state.up = false;
        p = {};
    }

    mouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = Vec2(0);
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
    // The flag is cleared here, so ConsumePointer has to be called after BeginFrame to affect that
    // frame.
    pointerConsumed_ = false;

    // Touches: ended ones leave, the rest become stationary, then this frame's events apply in order.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.delta = Vec2(0);
    }
    // Moves within a frame add up: from x 10 to 14 and then 20 gives a delta of 10. Apart from
    // Began, events for an id that is not tracked are dropped.
    for (const Touch& e : pendingTouches_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
        if (e.phase == Touch::Phase::Began) {
            if (it == touches_.end()) {
                touches_.push_back(e);
            } else {
                // A second Began for a tracked id restarts that touch, so an id appears once in
                // the list.
                it->position = e.position;
                it->phase = Touch::Phase::Began;
            }
        } else if (it != touches_.end()) {
            it->delta += e.position - it->position;
            it->position = e.position;
            // A touch that began and moved in the same frame still reads as Began, with the new
            // position and delta.
            if (e.phase == Touch::Phase::Moved && it->phase == Touch::Phase::Began) continue;
            it->phase = e.phase;
        }
    }
    pendingTouches_.clear();
}

bool Input::GetKey(Key key) const {
    return key > Key::None && key < Key::Count && keys_[size_t(key)].held;
}
bool Input::GetKeyDown(Key key) const {
    return key > Key::None && key < Key::Count && keys_[size_t(key)].down;
}
bool Input::GetKeyUp(Key key) const {
    return key > Key::None && key < Key::Count && keys_[size_t(key)].up;
}

bool Input::AnyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

// Taking the key getter as a parameter lets held, down and up share the same pointer rule.
bool Input::BindingReads(const ButtonBinding& b, bool (Input::*read)(Key) const) const {
    if (b.pointerAction && pointerConsumed_) return false;
    // An unset altKey is Key::None, which the getters report as false.
    return (this->*read)(b.key) || (this->*read)(b.altKey);
}

bool Input::GetButton(std::string_view name) const {
    if (name.empty() || bindingsHeld_) return false;
    for (const auto& b : buttonBindings_)
        if (b.name == name && BindingReads(b, &Input::GetKey)) return true;
    // Buttons fed by SetButton are not subject to the consumed pointer, only to the bindings hold.
    auto it = named_.find(std::string(name));
    return it != named_.end() && it->second.state.held;
}

bool Input::GetButtonDown(std::string_view name) const {
    if (name.empty() || bindingsHeld_) return false;
    for (const auto& b : buttonBindings_)
        if (b.name == name && BindingReads(b, &Input::GetKeyDown)) return true;
    auto it = named_.find(std::string(name));
    return it != named_.end() && it->second.state.down;
}

bool Input::GetButtonUp(std::string_view name) const {
    if (name.empty() || bindingsHeld_) return false;
    for (const auto& b : buttonBindings_)
        if (b.name == name && BindingReads(b, &Input::GetKeyUp)) return true;
    auto it = named_.find(std::string(name));
    return it != named_.end() && it->second.state.up;
}

float Input::GetAxis(std::string_view name) const {
    if (name.empty() || bindingsHeld_) return 0;
    float value = 0;
    for (const auto& a : axisBindings_) {
        if (a.name != name) continue;
        switch (a.source) {
            case AxisBinding::Source::Keys: {
                float v = float(GetKey(a.positive) || GetKey(a.altPositive)) -
                          float(GetKey(a.negative) || GetKey(a.altNegative));
                // Keys replace the value instead of adding to it, so two pressed bindings for one
                // axis give 1, not 2. Idle keys leave an earlier binding's value alone. Binding
                // order therefore matters when keys and mouse share an axis.
                if (v != 0) value = v;
                break;
            }
            case AxisBinding::Source::MouseX:
                // Not limited to the -1 to 1 range: 20 pixels at the default sensitivity give 2.
                value += mouseDelta_.x * a.sensitivity;
                break;
            case AxisBinding::Source::MouseY:
                value += mouseDelta_.y * a.sensitivity;
                break;
            case AxisBinding::Source::Scroll:
                value += scroll_ * a.sensitivity;
                break;
        }
    }
    auto it = axes_.find(std::string(name));
    // A non-zero set value overrides the bindings; setting 0 hands the axis back to them.
    if (it != axes_.end() && it->second != 0) value = it->second;
    return value;
}

void Input::SetButton(std::string_view name, bool down) {
    if (name.empty()) return;
    NamedButton& b = named_[std::string(name)];
    Note(b.pending, b.state.held, down);
}

void Input::SetAxis(std::string_view name, float value) {
    if (!name.empty()) axes_[std::string(name)] = value;
}

void Input::Bind(ButtonBinding binding) {
    buttonBindings_.push_back(std::move(binding));
}
void Input::Bind(AxisBinding binding) {
    axisBindings_.push_back(std::move(binding));
}

// Values stored by SetButton and SetAxis survive this.
void Input::ClearBindings() {
    buttonBindings_.clear();
    axisBindings_.clear();
}

}  // namespace eng
