#pragma once
// The phone's code list: a tab for each kind of vehicle, and under it one row for each vehicle of that kind with
// the code that calls it up.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/player_vehicle_type.h"

namespace eng {
class UiButton;
}

namespace OpenWorldZorv {

class CheatCodeBarUi;
class CheatCodeDatabase;
struct CategoryData;

class MobilePhoneCheatCodePanel : public eng::Component {
public:
    eng::Ref<eng::UiButton> CarCheatBtn;
    eng::Ref<eng::UiButton> BikeCheatBtn;
    eng::Ref<eng::UiButton> AirplaneCheatBtn;
    eng::Ref<eng::UiButton> TankCheatBtn;
    eng::Ref<eng::UiButton> HeliCheatBtn;
    eng::Ref<CheatCodeDatabase> database;
    eng::Ref<eng::Object> cheatCodePanel;
    eng::Ref<eng::Transform> cheatCodeBarParent;
    eng::Ref<CheatCodeBarUi> cheatcodebarPrefab;
    std::vector<eng::Ref<CheatCodeBarUi>> activeCheatCodeBars;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowCategory(PlayerVehicleType category);
    void ShowCheatCode(const CategoryData& data);
    void ClearOldBars();

    // The tabs.
    void ShowCars() { ShowCategory(PlayerVehicleType::Car); }
    void ShowBikes() { ShowCategory(PlayerVehicleType::Bike); }
    void ShowAirplanes() { ShowCategory(PlayerVehicleType::Airplane); }
    void ShowTanks() { ShowCategory(PlayerVehicleType::Tank); }
    void ShowHelicopters() { ShowCategory(PlayerVehicleType::Helicopter); }
};

}  // namespace OpenWorldZorv
