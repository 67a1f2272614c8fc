#pragma once
// The remote configuration service, as the game sees it: an initialisation that may fail, a fetch that always
// completes, and typed getters over what it fetched. The stand-in reads a JSON object of keys from a file or an
// http(s) address, keeps the last good copy in the player's folder, and says where the values came from.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/value.h"

namespace eng {
class World;
class Referable;
}  // namespace eng

namespace services::local {

/// Where a completed fetch's values come from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

/// The fetched application configuration. A key that is missing or of another type reads as the default given.
class ConfigResponse {
public:
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    eng::Value values = eng::Value::MakeObject();

    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
};

class RemoteConfigService {
public:
    /// The services' start-up; false with a reason on failure (the stand-in fails when asked to).
    static bool InitializeServices(eng::World& world, std::string& error);
    /// Starts a fetch; `completed` is called on the main thread in a later frame, whatever happens, unless
    /// `owner` is gone by then. No frame waits: files and addresses are read on a worker thread.
    static void Fetch(eng::World& world, std::function<void(const ConfigResponse&)> completed,
                      const eng::Referable* owner);
    /// The name of the last good copy in the player's folder.
    static constexpr const char* kCacheFile = "remote_config.json";
};

}  // namespace services::local
