#pragma once
// On-screen driving buttons for the sample car. Screen buttons report presses and releases by name through the two
// static events (content binds them, see the sample scene); the component turns held buttons into two axes that
// ramp by one unit a second. "Restart" loads the scene again.

#include <string>

#include "city/sample/i_ui_input.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Trov::UrbanSystem::Internal {

class UIInputOld final : public eng::Component, public IUIInput {
public:
    static constexpr float kSteerReturnRate = 5;  ///< Units a second a released steer returns to the centre.

    float horizontalInput = 0;
    float verticalInput = 0;
    bool left = false, right = false, up = false, down = false;

    static inline eng::Event<const std::string&> onButtonDown;
    static inline eng::Event<const std::string&> onButtonUp;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Subscribes to both button events; returns itself.
    UIInputOld& Initialize();
    static void TriggerButtonDownEvent(const std::string& name);
    static void TriggerButtonUpEvent(const std::string& name);

    float GetHorizontalInput() override { return horizontalInput; }
    float GetVerticalInput() override { return verticalInput; }

    void PointerDown(const std::string& name);
    void PointerUp(const std::string& name);
    /// One frame of `dt` seconds of the two axes.
    void Step(float dt);

private:
    // Content calls these from a button's pointer events, with the button's name as the argument.
    void ButtonDown(std::string name) { TriggerButtonDownEvent(name); }
    void ButtonUp(std::string name) { TriggerButtonUpEvent(name); }

    bool subscribed_ = false;
};

}  // namespace Trov::UrbanSystem::Internal
