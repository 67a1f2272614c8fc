#pragma once
// What the operating system tells or does for the game: the battery, opening links.

#include <string_view>

namespace eng::platform {

struct Battery {
    float level = -1;  ///< 0..1; -1 when unknown or there is no battery.
    bool charging = false;
    bool present = false;
};

Battery ReadBattery();

/// Opens a link with the system. Only web (http, https) and store (market) links are opened; others are refused
/// and logged.
bool OpenUrl(std::string_view url);

}  // namespace eng::platform
