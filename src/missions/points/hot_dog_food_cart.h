#pragma once
// The food cart where a delivery round begins: its start opens the delivery panel, whose countdown runs beside
// the mission timer over the same time.

#include "missions/points/base_mission_point.h"

namespace OpenWorldZorv {

class HotDog_FoodCart final : public BaseMissionPoint {
protected:
    void OnStarted() override;
};

}  // namespace OpenWorldZorv
