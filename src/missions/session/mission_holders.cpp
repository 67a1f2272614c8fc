/*
 * Registers each holder type under a string name and describes its fields. Every Describe follows
 * one pattern: the base class's fields first, then the one list of points that the holder owns.
 */
#include "missions/session/mission_holders.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
// The registered name is a separate string from the C++ type, so renaming a class does not rename
// its registration.
eng::ComponentRegistration<DeliveryMissionsHolder> delivery("DeliveryMissionsHolder");
eng::ComponentRegistration<FightMissionsHolder> fight("FightMissionsHolder");
eng::ComponentRegistration<BossMissionsHolder> boss("BossMissionsHolder");
eng::ComponentRegistration<ParkourMissionHolder> parkour("ParkourMissionHolder");
eng::ComponentRegistration<FindCatMissionHolder> cat("FindCatMissionHolder");
eng::ComponentRegistration<SignalAntenaMissionHolder> antenna("SignalAntenaMissionHolder");
eng::ComponentRegistration<BombDiffuseMissionHolder> bomb("BombDiffuseMissionHolder");
eng::ComponentRegistration<BigKrovelMissionHolder> arena("BigKrovelMissionHolder");
}  // namespace

// The base call keeps the fields shared by the holders described; without it only the cart list
// would be.
void DeliveryMissionsHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("HotDog_FoodCarts", HotDog_FoodCarts);
}

void FightMissionsHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("fightPoints", fightPoints);
}

// Uses the same key as FightMissionsHolder, and each holder fills its own list.
void BossMissionsHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("fightPoints", fightPoints);
}

void ParkourMissionHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("parkourPoints", parkourPoints);
}

void FindCatMissionHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("CatPoints", CatPoints);
}

void BombDiffuseMissionHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("bombmissionPoints", bombmissionPoints);
}

// The key repeats the member's spelling exactly; changing one does not change the other.
void SignalAntenaMissionHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("antenaMissionPoints", antenaMissionPoints);
}

void BigKrovelMissionHolder::Describe(eng::Fields& f) {
    GameMissionsHolder::Describe(f);
    f("BigKrovelMissionPoints", BigKrovelMissionPoints);
}

}  // namespace OpenWorldZorv
