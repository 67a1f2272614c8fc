// The driver's `OBJECT.deviceTier`: the tier the device detection gives now, from the system information (any
// object will do; it reads the world's). Like the game's own callers, each reading detects again.

#include "app/drive/driver.h"
#include "app/drive/paths.h"
#include "engine/data/enum_names.h"
#include "services/diagnostics/device_tier_detector.h"

namespace app {
namespace {

Reading ReadDeviceTier(Driver& driver, eng::Object&, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty())
        r.bad = ".deviceTier has no parts";
    else
        r.value = eng::Value(eng::NameOf(DeviceTierDetector::DetectDeviceTier(driver.world())));
    return r;
}

PathPropertyRegistration deviceTier("deviceTier", {ReadDeviceTier, {}});

}  // namespace
}  // namespace app
