#pragma once
// The kinds of mission point that add nothing to the base: fights (also the boss) and parkour runs.

#include "missions/points/base_mission_point.h"

namespace OpenWorldZorv {

class FightMissionPoint final : public BaseMissionPoint {};

class ParkourMissionPoint final : public BaseMissionPoint {};

}  // namespace OpenWorldZorv
