#pragma once
// The phone's catalogue of vehicle codes: for each kind of vehicle, the vehicles the player can call up by
// dialling their code, with a name and a picture for the code list.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "vehicles/switching/player_vehicle_type.h"

namespace OpenWorldZorv {

struct VehicleData {
    std::string vehicleName;
    std::string cheatCode;  ///< What to dial; compared without surrounding spaces and letter case.
    std::string icon;       ///< PNG under content/.
    std::string prefab;     ///< The vehicle's template; empty for none.

    void Describe(eng::Fields& f);
};

struct CategoryData {
    PlayerVehicleType category = PlayerVehicleType::Car;
    std::vector<VehicleData> vehicles;

    void Describe(eng::Fields& f);
};

class CheatCodeDatabase : public eng::Component {
public:
    std::vector<CategoryData> categories;

    void Describe(eng::Fields& f) override;

    /// The first category of that kind; nullptr when there is none.
    const CategoryData* GetCategoryData(PlayerVehicleType category) const;
    /// The first vehicle, by category and then list order, whose code matches; nullptr for an empty code or none.
    const VehicleData* GetVehicleByCheatCode(const std::string& code) const;
};

}  // namespace OpenWorldZorv
