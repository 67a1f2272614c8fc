#pragma once
// Where a player's files live on this device.

#include <string>
#include <string_view>

namespace eng {

/// The platform's folder for this program's saved files (made if missing); empty when there is none.
std::string DefaultProfileFolder(std::string_view organisation, std::string_view program);

}  // namespace eng
