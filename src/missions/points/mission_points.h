#pragma once
// The kinds of mission point that add little to the base: fights (also the boss), parkour runs, and the bomb,
// whose time running out sets it off.

#include "missions/points/base_mission_point.h"

namespace OpenWorldZorv {

class FightMissionPoint final : public BaseMissionPoint {};

class ParkourMissionPoint final : public BaseMissionPoint {};

class BombMissionPoint final : public BaseMissionPoint {
public:
    /// The bomb blows up, and the mission fails after the blast; without a defusal desk it fails at once.
    void OnTimeUp() override;
};

}  // namespace OpenWorldZorv
