#pragma once
// Reads the remote configuration's values by their keys from the object that holds it. The values are the
// declared fields of the configuration's component, named after the keys, so any component that declares a key
// answers for it. A missing holder, key or kind gives the default.

#include <string>
#include <string_view>

namespace eng {
class Object;
}

namespace services::ads {

bool RemoteBool(const eng::Object* holder, std::string_view key, bool fallback = false);
double RemoteNumber(const eng::Object* holder, std::string_view key, double fallback = 0);
std::string RemoteText(const eng::Object* holder, std::string_view key, std::string fallback = {});

}  // namespace services::ads
