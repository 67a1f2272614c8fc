#pragma once
// What the player owns and has done, kept in the preferences and saved at every change: the cash total and the
// level reached in each kind of mission. Also the session's hero and the weather chosen in the menu.
//
// Stored values may be damaged or edited by hand: a negative total or level reads as 0, and no change takes a
// value past the largest integer.

#include <string>

#include "common/economy/mission_type.h"
#include "common/economy/player_type.h"
#include "common/economy/weather_type.h"
#include "engine/scene/event.h"

namespace eng {
class World;
}

class PlayerEconomyManager {
public:
    static constexpr const char* CashKey = "TotalCash";
    static constexpr const char* TutorialKey = "isTutorial";
    static constexpr const char* ExitTutorialKey = "isExitTutorial";
    /// The hero of the gameplay scene in every run.
    static constexpr PlayerType CurrentSuperHero = PlayerType::Gangster;

    /// Chosen in the main menu; lasts as long as the process and is never stored.
    static inline WeatherType SelectedWeatherType = WeatherType::Day;
    /// The new total, after every cash change.
    static inline eng::Event<int> OnCashUpdated;

    static int CurrentCash(eng::World& world);
    /// The one way cash changes: negative amounts spend, and spending more than there is leaves 0.
    /// Stored and saved at once. 0 republishes the total.
    static void UpdateCash(eng::World& world, int amount);

    /// "Fight_LevelKey" for Fight.
    static std::string GetKey(OpenWorldZorv::MissionType type);
    static int GetMissionLevel(eng::World& world, OpenWorldZorv::MissionType type);
    static void IncreaseMissionLevel(eng::World& world, OpenWorldZorv::MissionType type, int amount);
    static int CurrentDeliveryLevel(eng::World& world);
    static int CurrentFightLevel(eng::World& world);
    static int CurrentCatLevel(eng::World& world);
    static int CurrentParkourLevel(eng::World& world);
    static int CurrentDiffuseBombLevel(eng::World& world);
    static int CurrentAntenaMissionLevel(eng::World& world);

    /// This game has no tutorial: always false, whatever is stored.
    static bool isTutorial() { return false; }
    static void TutorialComplete(eng::World& world);
    /// True until the exit tutorial is marked done.
    static bool isExitTut(eng::World& world);
    static void ExitTutorialComplete(eng::World& world);
};
