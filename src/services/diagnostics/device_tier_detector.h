#pragma once
// Sorts the device into a performance tier from the names of its processor and graphics chip and its memory,
// read from the system information on every call. The city sizes its crowds and traffic by it.

#include <initializer_list>
#include <string_view>

#include "engine/data/enum_names.h"

namespace eng {
class World;
}

class DeviceTierDetector {
public:
    enum class DeviceTier { Low = 0, Medium = 1, High = 2 };

    static DeviceTier DetectDeviceTier(eng::World& world);
    /// The same from given figures: processor and graphics names as reported, memory in MB.
    static DeviceTier Detect(std::string_view processorType, std::string_view graphicsDeviceName, int memoryMB);
    /// True when `source` contains one of `terms`, tested in order.
    static bool ContainsAny(std::string_view source, std::initializer_list<std::string_view> terms);
};

constexpr auto EnumNames(DeviceTierDetector::DeviceTier) {
    return eng::NameList("Low", "Medium", "High");
}
