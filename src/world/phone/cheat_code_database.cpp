/*
 * Searches the vehicle catalogue by kind or by dialled code. Both sides of a code comparison go
 * through Normalised, and the first match wins. Results point into the categories list, so they
 * hold only while it is unchanged.
 */
#include "world/phone/cheat_code_database.h"

#include <algorithm>
#include <cctype>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CheatCodeDatabase> registration("CheatCodeDatabase");

// Trims both ends and lowers the case: " AbC 1 " becomes "abc 1", with the inner space kept.
std::string Normalised(const std::string& code) {
    // isspace and tolower are undefined for negative values, hence the unsigned char.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(code.begin(), code.end(), space);
    auto last = std::find_if_not(code.rbegin(), code.rend(), space).base();
    // For a string of spaces first reaches the end and last the beginning, so this test avoids
    // building from a reversed range.
    std::string out = first < last ? std::string(first, last) : std::string();
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

void VehicleData::Describe(eng::Fields& f) {
    f("vehicleName", vehicleName);
    f("cheatCode", cheatCode);
    f("icon", icon);
    f("prefab", prefab);
}

void CategoryData::Describe(eng::Fields& f) {
    f("category", category);
    f("vehicles", vehicles);
}

void CheatCodeDatabase::Describe(eng::Fields& f) {
    f("categories", categories);
}

const CategoryData* CheatCodeDatabase::GetCategoryData(PlayerVehicleType category) const {
    for (const CategoryData& data : categories)
        if (data.category == category) return &data;
    return nullptr;
}

const VehicleData* CheatCodeDatabase::GetVehicleByCheatCode(const std::string& code) const {
    const std::string wanted = Normalised(code);
    if (wanted.empty()) return nullptr;
    for (const CategoryData& data : categories)
        for (const VehicleData& vehicle : data.vehicles)
            if (!vehicle.cheatCode.empty() && Normalised(vehicle.cheatCode) == wanted) return &vehicle;
    return nullptr;
}

}  // namespace OpenWorldZorv
