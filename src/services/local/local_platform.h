#pragma once
// Stands in for what a phone tells the game about itself (memory, chips, model, battery, the network) and for
// the few things the game asks of it (keep the screen awake, a frame rate). Every figure is the machine's own
// unless a setting overrides it, so that content, the driver and tests can play a small phone or a lost signal.
//
// One lives on the start-up scene's persistent services root; without one, the machine's figures are used.

#include <string>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"

namespace services::local {

/// How the device says it is connected; it does not say whether the internet is reached.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
constexpr auto EnumNames(Reachability) {
    return eng::NameList("NotReachable", "ViaCarrierDataNetwork", "ViaLocalAreaNetwork");
}

struct SystemInfo {
    int systemMemorySize = 0;  ///< MB.
    std::string processorType;
    std::string graphicsDeviceName;
    std::string deviceModel;
    std::string operatingSystem;
    std::string productName;
    float batteryLevel = -1;                ///< 0..1, -1 unknown.
    std::string batteryStatus = "Unknown";  ///< Charging, Discharging, NotCharging, Full, Unknown.
    double allocatedMemoryBytes = 0;        ///< The process's resident memory.
    double reservedMemoryBytes = 0;         ///< The process's mapped memory.
};

class LocalPlatform final : public eng::Component {
public:
    // Overrides: a negative number or an empty text keeps the machine's figure.
    int systemMemorySize = -1;  ///< MB.
    std::string processorType;
    std::string graphicsDeviceName;
    std::string deviceModel;
    std::string operatingSystem;
    std::string productName = "Zorv City";
    float batteryLevel = -1;  ///< 0..1.
    std::string batteryStatus;

    Reachability reachability = Reachability::ViaLocalAreaNetwork;
    /// The host the connectivity probe asks with HEAD. Empty: nobody is contacted and the probe answers as
    /// `reachability` says.
    std::string probeUrl;
    float probeTimeout = 3;  ///< Seconds.

    /// The remote configuration's source: an http(s) address, or a file (relative ones under content/).
    std::string remoteConfigSource;
    float remoteConfigTimeout = 5;  ///< Seconds.
    int remoteConfigMaxBytes = 256 * 1024;
    /// Makes the services' initialisation fail, to play a device without them.
    bool failServicesInitialisation = false;

    /// False keeps links from reaching the system's browser (tests); they are still recorded.
    bool openLinks = true;

    // What the game asked for, read back by tests and the driver.
    bool screenNeverSleeps = false;
    int targetFrameRate = -1;
    std::string lastOpenedUrl;

    void Describe(eng::Fields& f) override;
    /// Keeps its root across scene loads, as the outside services outlive every scene; a later one gives way.
    void OnCreate() override;

    /// The world's stand-in, or nullptr.
    static LocalPlatform* Of(eng::World& world);
    /// The figures as the game sees them: the stand-in's overrides over the machine's.
    static SystemInfo Read(eng::World& world);
    static Reachability ReachabilityOf(eng::World& world);
    static void SetScreenNeverSleep(eng::World& world);
    static void SetTargetFrameRate(eng::World& world, int framesPerSecond);
    static std::string ProductName(eng::World& world);
    /// Opens a web page: only http and https addresses, never through a shell; anything else, empty included,
    /// is ignored. False when nothing was opened.
    static bool OpenUrl(eng::World& world, const std::string& url);
};

}  // namespace services::local
