/*
 * Turns the designer's list of car templates and percentages into a flat list of paths, one for
 * each car of the pool.
 */
#include "city/traffic/vehicle_pool.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Trov::TrafficSystem {
namespace {
eng::AssetRegistration<VehiclePool> registration("VehiclePool");
}

void VehicleType::Describe(eng::Fields& f) {
    f("vehiclePrefab", _vehiclePrefab);
    f("percent", _percent, {.min = 0, .max = 100});
}

void VehiclePool::Describe(eng::Fields& f) {
    f("trafficCars", _trafficCars);
}

// Shares 75 and 25 with count 6: one of each, then targets 25, 50, 75 and 100 against sums 75 and
// 100 give three more of the first and one of the second.
std::vector<std::string> VehiclePool::Fill(int count) const {
    std::vector<std::string> out;
    int k = int(_trafficCars.size());
    int first = std::min(k, count);
    for (int i = 0; i < first; ++i)
        out.push_back(_trafficCars[size_t(i)]._vehiclePrefab);
    int rest = count - first;
    if (k == 0 || rest <= 0) return out;
    std::vector<float> sums(size_t(k), 0.0f);
    float total = 0;
    for (int j = 0; j < k; ++j)
        sums[size_t(j)] = total += float(_trafficCars[size_t(j)]._percent);
    int j = 0;
    for (int s = 1; s <= rest; ++s) {
        float target = sums[size_t(k - 1)] / float(rest) * float(s);
        // The bound on j keeps rounding from running past the last template.
        while (target > sums[size_t(j)] && j < k - 1)
            ++j;
        out.push_back(_trafficCars[size_t(j)]._vehiclePrefab);
    }
    return out;
}

}  // namespace Trov::TrafficSystem
