/*
 * Fills in the clock, battery and network signs of the phone screen from the device, once at
 * switch-on and then after each wait of refreshRate. OnEnable starts an endless loop whose passes
 * call the three updaters in turn. These keep no state between passes and skip widgets that are
 * unset, so a screen may carry only some of them.
 */
#include "world/phone/mobile_phone_home_screen.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "services/local/local_platform.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MobilePhoneHomeScreen> registration("MobilePhoneHomeScreen");

constexpr eng::Color kLow{1, 0, 0, 1};
constexpr eng::Color kMiddle{1, 0.55f, 0, 1};
constexpr eng::Color kHigh{0, 1, 0, 1};

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MobilePhoneHomeScreen::Describe(eng::Fields& f) {
    f("TimeText", TimeText);
    f("BatteryFiller", BatteryFiller);
    f("batteryPercentage", batteryPercentage);
    f("ChargingIcon", ChargingIcon);
    f("WifiIcon", WifiIcon);
    f("CarrierIcon", CarrierIcon);
    f("NoNetworkIcon", NoNetworkIcon);
    f("NetworkText", NetworkText);
    f("refreshRate", refreshRate, {.unit = "s", .min = 0.01});
}

void MobilePhoneHomeScreen::OnEnable() {
    StartRoutine(Refresh());
}

eng::Routine MobilePhoneHomeScreen::Refresh() {
    // Ends by itself when the screen is switched off; switching it on starts it again.
    for (;;) {
        UpdatePhoneStatus();
        co_await eng::Seconds(refreshRate);
    }
}

void MobilePhoneHomeScreen::UpdatePhoneStatus() {
    UpdateTime();
    UpdateBattery();
    UpdateNetwork();
}

void MobilePhoneHomeScreen::UpdateTime() {
    if (!TimeText) return;
    const eng::CalendarClock& clock = world().calendar();
    const auto local = int64_t(std::floor(clock.UtcSeconds())) + clock.LocalOffsetSeconds();
    // In C++ the remainder keeps the sign of the left operand, so a negative local time needs the
    // extra day: -3600 becomes 82800, which is 23:00, instead of a negative hour.
    const int64_t ofDay = ((local % 86400) + 86400) % 86400;
    // Seconds are cut off, not rounded: 45296 s into the day shows as 12:34.
    TimeText->text = fmt::format("{:02}:{:02}", ofDay / 3600, ofDay % 3600 / 60);
}

void MobilePhoneHomeScreen::UpdateBattery() {
    const services::local::SystemInfo info = services::local::LocalPlatform::Read(world());
    const float level = info.batteryLevel;
    // A negative level is treated as no reading: the battery is shown full and not charging, and
    // the filler keeps the colour it had.
    if (level < 0) {
        if (BatteryFiller) BatteryFiller->fillAmount = 1;
        if (batteryPercentage) batteryPercentage->text = "100%";
        Show(ChargingIcon.Get(), false);
        return;
    }
    // A level of 0.125 gives 12 and 0.375 gives 38.
    const int percent = int(std::nearbyint(level * 100));  // halves to even, the default rounding mode
    if (BatteryFiller) {
        BatteryFiller->fillAmount = level;
        // The colour goes by the rounded percentage, so it agrees with the number shown: 15 is
        // red, 16 to 30 orange, 31 and up green. A level of 0.157 reads 16% and is orange.
        BatteryFiller->color = percent < 16 ? kLow : percent <= 30 ? kMiddle : kHigh;
    }
    if (batteryPercentage) batteryPercentage->text = fmt::format("{}%", percent);
    Show(ChargingIcon.Get(), info.batteryStatus == "Charging" || info.batteryStatus == "Full");
}

void MobilePhoneHomeScreen::UpdateNetwork() {
    using services::local::Reachability;
    const Reachability reach = services::local::LocalPlatform::ReachabilityOf(world());
    // The three icons test different values of one reading, so at most one of them is shown.
    Show(WifiIcon.Get(), reach == Reachability::ViaLocalAreaNetwork);
    Show(CarrierIcon.Get(), reach == Reachability::ViaCarrierDataNetwork);
    Show(NoNetworkIcon.Get(), reach == Reachability::NotReachable);
    if (NetworkText)
        NetworkText->text = reach == Reachability::ViaLocalAreaNetwork     ? "WiFi"
                            : reach == Reachability::ViaCarrierDataNetwork ? "4G"
                                                                           : "No Service";
}

}  // namespace OpenWorldZorv
