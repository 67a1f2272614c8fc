/*
 * Reads the machine's figures from /proc, sysconf and uname, and lays the component's settings
 * over them. Figures that stay the same are read once and copied, while battery and process memory
 * are read again for each request. The static functions look up the world's LocalPlatform on each
 * call: without one, reads fall back to the machine's figures or a default, and the setters do
 * nothing. OnCreate lets one instance stay and makes its root persistent.
 */
#include "services/local/local_platform.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace services::local {
namespace {

eng::ComponentRegistration<LocalPlatform> registration("LocalPlatform");

std::string ProcessorName() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line))
        if (line.starts_with("model name")) {
            // The value starts at the first non-space after the colon, so "model name : Abc 5"
            // gives "Abc 5".
            auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    return "Unknown processor";
}

int MemoryMegabytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a figure it cannot give, which ends as 0 here. The product is formed
    // in double because it may not fit a 32-bit long: 2097152 pages of 4096 bytes give 8192 MB.
    return pages > 0 && pageSize > 0 ? int((double(pages) * double(pageSize)) / (1024.0 * 1024.0)) : 0;
}

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

/// Resident and mapped bytes of this process.
void ProcessMemory(double& resident, double& mapped) {
    std::ifstream statm("/proc/self/statm");
    double size = 0, rss = 0;
    // The first two numbers in statm are the mapped and the resident size, counted in pages, hence
    // the multiplication below. If the file cannot be opened, both stay 0.
    statm >> size >> rss;
    double page = double(sysconf(_SC_PAGE_SIZE));
    resident = rss * page;
    mapped = size * page;
}

/// The figures that never change, read once.
const SystemInfo& FixedMachineInfo() {
    // The static is filled on the first call only, and the language makes that initialisation
    // thread-safe. Callers get a const reference, so MachineInfo copies it before adding the
    // changing figures.
    static const SystemInfo fixed = [] {
        SystemInfo info;
        info.systemMemorySize = MemoryMegabytes();
        info.processorType = ProcessorName();
        // The game draws with the system's OpenGL ES driver; its name is known only inside the renderer.
        info.graphicsDeviceName = "OpenGL ES 3.0 renderer";
        info.deviceModel = "Desktop";
        info.operatingSystem = OperatingSystem();
        info.productName = "Zorv City";
        return info;
    }();
    return fixed;
}

SystemInfo MachineInfo() {
    SystemInfo info = FixedMachineInfo();
    eng::platform::Battery battery = eng::platform::ReadBattery();
    info.batteryLevel = battery.level;
    // Full needs both a charger and a level of 1; a full battery without a charger is Discharging.
    info.batteryStatus = !battery.present   ? "Unknown"
                         : battery.charging ? (battery.level >= 1 ? "Full" : "Charging")
                                            : "Discharging";
    ProcessMemory(info.allocatedMemoryBytes, info.reservedMemoryBytes);
    return info;
}

// An empty text means no override, so a setting cannot blank out a figure.
void Override(std::string& value, const std::string& with) {
    if (!with.empty()) value = with;
}

}  // namespace

void LocalPlatform::Describe(eng::Fields& f) {
    // The minimum of -1 keeps the "no override" value settable; 0 would already replace the
    // machine's figure.
    f("systemMemorySize", systemMemorySize, {.unit = "MB", .min = -1});
    f("processorType", processorType);
    f("graphicsDeviceName", graphicsDeviceName);
    f("deviceModel", deviceModel);
    f("operatingSystem", operatingSystem);
    f("productName", productName);
    f("batteryLevel", batteryLevel, {.min = -1, .max = 1});
    f("batteryStatus", batteryStatus);
    f("reachability", reachability);
    f("probeUrl", probeUrl);
    f("probeTimeout", probeTimeout, {.unit = "s", .min = 0.1, .max = 30});
    f("remoteConfigSource", remoteConfigSource);
    f("remoteConfigTimeout", remoteConfigTimeout, {.unit = "s", .min = 0.1, .max = 60});
    f("remoteConfigMaxBytes", remoteConfigMaxBytes, {.unit = "bytes", .min = 16, .max = 16 * 1024 * 1024});
    f("failServicesInitialisation", failServicesInitialisation);
    f("openLinks", openLinks);
    f("screenNeverSleeps", screenNeverSleeps);
    f("targetFrameRate", targetFrameRate);
    f("lastOpenedUrl", lastOpenedUrl);
}

void LocalPlatform::OnCreate() {
    std::vector<LocalPlatform*> all;
    world().FindComponents(all, true);
    // An instance already being destroyed does not count, so its successor can stay. Otherwise the
    // newcomer destroys its whole root, not just this component, and returns before
    // MakePersistent.
    for (LocalPlatform* other : all)
        if (other != this && !other->object().IsDestroyed()) {
            world().Destroy(object().root());
            return;
        }
    world().MakePersistent(object().root());
}

LocalPlatform* LocalPlatform::Of(eng::World& world) {
    return world.FindComponent<LocalPlatform>(true);
}

SystemInfo LocalPlatform::Read(eng::World& world) {
    SystemInfo info = MachineInfo();
    const LocalPlatform* local = Of(world);
    if (!local) return info;
    // Numbers use their sign as the marker, so 0 is a real override: a batteryLevel of 0 plays an
    // empty battery, -1 keeps the reading.
    if (local->systemMemorySize >= 0) info.systemMemorySize = local->systemMemorySize;
    Override(info.processorType, local->processorType);
    Override(info.graphicsDeviceName, local->graphicsDeviceName);
    Override(info.deviceModel, local->deviceModel);
    Override(info.operatingSystem, local->operatingSystem);
    Override(info.productName, local->productName);
    if (local->batteryLevel >= 0) info.batteryLevel = local->batteryLevel;
    Override(info.batteryStatus, local->batteryStatus);
    return info;
}

Reachability LocalPlatform::ReachabilityOf(eng::World& world) {
    const LocalPlatform* local = Of(world);
    return local ? local->reachability : Reachability::ViaLocalAreaNetwork;
}

void LocalPlatform::SetScreenNeverSleep(eng::World& world) {
    if (LocalPlatform* local = Of(world)) local->screenNeverSleeps = true;
}

void LocalPlatform::SetTargetFrameRate(eng::World& world, int framesPerSecond) {
    if (LocalPlatform* local = Of(world)) local->targetFrameRate = framesPerSecond;
}

bool LocalPlatform::OpenUrl(eng::World& world, const std::string& url) {
    // This check comes before the recording, so a refused address leaves lastOpenedUrl as it was.
    // An empty one is refused without a warning.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        if (!url.empty()) eng::log::Warning("[Links] not opening '{}': only http and https pages are opened", url);
        return false;
    }
    LocalPlatform* local = Of(world);
    if (local) local->lastOpenedUrl = url;
    // With openLinks off the call still reports true, so callers go on as if the page had opened.
    if (local && !local->openLinks) return true;
    return eng::platform::OpenUrl(url);
}

std::string LocalPlatform::ProductName(eng::World& world) {
    return Read(world).productName;
}

}  // namespace services::local
