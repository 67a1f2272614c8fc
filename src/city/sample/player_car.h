#pragma once
// The sample scene's car: driven by the on-screen buttons (UIInputOld, added at start) or the arrow keys, it rolls
// over flat ground without physics, turning in proportion to its speed.

#include "city/sample/i_ui_input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::UrbanSystem::Internal {

class UIInputOld;

class PlayerCar final : public eng::Component {
public:
    float maxSpeed = 12;     ///< m/s at full throttle.
    float reverseSpeed = 5;  ///< m/s at full reverse.
    float acceleration = 6;  ///< m/s².
    float turnRate = 70;     ///< Degrees a second at full steer and full speed.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    float speed() const { return speed_; }

private:
    IUIInput* input_ = nullptr;
    eng::Ref<UIInputOld> buttons_;
    float speed_ = 0;
};

}  // namespace Trov::UrbanSystem::Internal
