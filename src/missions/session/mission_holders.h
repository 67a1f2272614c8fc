/*
 * Binds each kind of mission to its list of points, its mission type and its music. The shared
 * behaviour sits in the BaseMissionsHolder template, which is given the point type and reaches the
 * rest through the three overrides. A holder therefore carries no logic of its own: it owns a list
 * that Describe exposes and answers constant values. A new kind needs its own class here, and its
 * Describe and registration in the source file.
 */
#pragma once
// The holders of the gameplay scene, one for each kind of mission that has its points in the city.

#include "missions/points/antena_mission_point.h"
#include "missions/points/big_krovel_mission_point.h"
#include "missions/points/find_cat_mission_point.h"
#include "missions/points/hot_dog_food_cart.h"
#include "missions/points/mission_points.h"
#include "missions/session/game_missions_holder.h"

namespace OpenWorldZorv {

class DeliveryMissionsHolder final : public BaseMissionsHolder<HotDog_FoodCart> {
public:
    // Holds references to scene objects, so an entry may be empty and has to be tested before use.
    std::vector<eng::Ref<HotDog_FoodCart>> HotDog_FoodCarts;

    void Describe(eng::Fields& f) override;
    // Hands out the member itself and not a copy, so a caller sees later changes to the list and
    // must not keep the reference longer than the holder lives.
    const std::vector<eng::Ref<HotDog_FoodCart>>& MissionPoints() const override { return HotDog_FoodCarts; }
    MissionType missionType() const override { return MissionType::Delivery; }
    GameMusicState MissionMusicState() const override { return GameMusicState::DeliveryMission; }
};

class FightMissionsHolder final : public BaseMissionsHolder<FightMissionPoint> {
public:
    std::vector<eng::Ref<FightMissionPoint>> fightPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<FightMissionPoint>>& MissionPoints() const override { return fightPoints; }
    MissionType missionType() const override { return MissionType::Fight; }
    GameMusicState MissionMusicState() const override { return GameMusicState::FightMission; }
};

// Shares its point type with FightMissionsHolder; only the mission type and the music tell the two
// apart, so code that must distinguish them has to ask missionType() and not look at the points.
class BossMissionsHolder final : public BaseMissionsHolder<FightMissionPoint> {
public:
    std::vector<eng::Ref<FightMissionPoint>> fightPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<FightMissionPoint>>& MissionPoints() const override { return fightPoints; }
    MissionType missionType() const override { return MissionType::BossFight; }
    GameMusicState MissionMusicState() const override { return GameMusicState::BossFight; }
};

class ParkourMissionHolder final : public BaseMissionsHolder<ParkourMissionPoint> {
public:
    std::vector<eng::Ref<ParkourMissionPoint>> parkourPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<ParkourMissionPoint>>& MissionPoints() const override { return parkourPoints; }
    MissionType missionType() const override { return MissionType::Parkour; }
    GameMusicState MissionMusicState() const override { return GameMusicState::ParkourMission; }
};

class FindCatMissionHolder final : public BaseMissionsHolder<FindCatMissionPoint> {
public:
    std::vector<eng::Ref<FindCatMissionPoint>> CatPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<FindCatMissionPoint>>& MissionPoints() const override { return CatPoints; }
    MissionType missionType() const override { return MissionType::Cat; }
    GameMusicState MissionMusicState() const override { return GameMusicState::FindCatMission; }
};

class BombDiffuseMissionHolder final : public BaseMissionsHolder<BombMissionPoint> {
public:
    std::vector<eng::Ref<BombMissionPoint>> bombmissionPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<BombMissionPoint>>& MissionPoints() const override { return bombmissionPoints; }
    MissionType missionType() const override { return MissionType::DiffuseBomb; }
    GameMusicState MissionMusicState() const override { return GameMusicState::BombMission; }
};

// Plays the fight music, so the music state alone does not identify the kind of mission.
class SignalAntenaMissionHolder final : public BaseMissionsHolder<AntenaMissionPoint> {
public:
    std::vector<eng::Ref<AntenaMissionPoint>> antenaMissionPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<AntenaMissionPoint>>& MissionPoints() const override { return antenaMissionPoints; }
    MissionType missionType() const override { return MissionType::Antena; }
    GameMusicState MissionMusicState() const override { return GameMusicState::FightMission; }
};

// Like the antenna holder, it answers with the fight music: three holders share that state, while
// each mission type in this header belongs to one holder.
class BigKrovelMissionHolder final : public BaseMissionsHolder<BigKrovelMissionPoint> {
public:
    std::vector<eng::Ref<BigKrovelMissionPoint>> BigKrovelMissionPoints;

    void Describe(eng::Fields& f) override;
    const std::vector<eng::Ref<BigKrovelMissionPoint>>& MissionPoints() const override {
        return BigKrovelMissionPoints;
    }
    MissionType missionType() const override { return MissionType::BigKrovel; }
    GameMusicState MissionMusicState() const override { return GameMusicState::FightMission; }
};

}  // namespace OpenWorldZorv
