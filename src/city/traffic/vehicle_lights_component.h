#pragma once
// A traffic car's turn signals: the two blinker lamps glow amber in turn with their dark state while a side or the
// hazards are on.

#include <memory>

#include "city/traffic/traffic_system_constants.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class MeshRenderer;
struct Material;
}  // namespace eng

namespace Trov::TrafficSystem {

class VehicleLightsComponent : public eng::Component {
public:
    eng::Ref<eng::Object> blinkerLeft;
    eng::Ref<eng::Object> blinkerRight;
    float blinkInterval = 0.4f;  ///< s the lamp is lit, and then dark.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDisable() override;

    /// Start and Stop as the traffic sends them: Left or Right blink one side, Stop and StopHazard put both out.
    void SetBlinker(BlinkType type);
    bool leftOn() const { return left_; }
    bool rightOn() const { return right_; }

private:
    void Show(eng::Object* lamp, bool lit);

    bool left_ = false, right_ = false;
    bool hazard_ = false;
    bool litPhase_ = false;
    float timer_ = 0;
    std::shared_ptr<const eng::Material> darkLeft_, darkRight_;
};

}  // namespace Trov::TrafficSystem
