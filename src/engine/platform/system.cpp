#include "engine/platform/system.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/log.h"

namespace eng::platform {

Battery ReadBattery() {
    int percent = -1;
    SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    Battery battery;
    battery.present =
        state == SDL_POWERSTATE_ON_BATTERY || state == SDL_POWERSTATE_CHARGING || state == SDL_POWERSTATE_CHARGED;
    battery.charging = state == SDL_POWERSTATE_CHARGING || state == SDL_POWERSTATE_CHARGED;
    battery.level = battery.present && percent >= 0 ? float(percent) / 100.0f : -1.0f;
    return battery;
}

bool OpenUrl(std::string_view url) {
    // Links come from content and remote settings; a file: or another scheme could start something other than a
    // browser or the app store, so those are refused.
    bool web = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
    if (!web) {
        log::Warning("Not opening '{}': only web and store links are opened", url);
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        log::Warning("Could not open '{}': {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::platform
