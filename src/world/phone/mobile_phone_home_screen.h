#pragma once
// The phone's home screen: the device's own clock, battery and network, refreshed while it is shown.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

class MobilePhoneHomeScreen : public eng::Component {
public:
    eng::Ref<eng::UiText> TimeText;
    eng::Ref<eng::UiImage> BatteryFiller;
    eng::Ref<eng::UiText> batteryPercentage;
    eng::Ref<eng::Object> ChargingIcon;
    eng::Ref<eng::Object> WifiIcon;
    eng::Ref<eng::Object> CarrierIcon;
    eng::Ref<eng::Object> NoNetworkIcon;
    eng::Ref<eng::UiText> NetworkText;
    float refreshRate = 1;  ///< s of game time.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;

    void UpdatePhoneStatus();
    void UpdateTime();
    void UpdateBattery();
    void UpdateNetwork();

private:
    eng::Routine Refresh();
};

}  // namespace OpenWorldZorv
