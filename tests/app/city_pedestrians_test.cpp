// The walkers on the shipped island: they keep to the pavements the city draws, and keep walking.

#include <gtest/gtest.h>

#include <map>

#include "app/shipped_city_fixture.h"
#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/behaviours/stop_at_crossing.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data.h"
#include "engine/scene/transform.h"

namespace app {
namespace {

using namespace Trov::PedestrianSystem;
using namespace Trov::PedestrianSystem::Internal;

struct CityPedestrians : test::ShippedCity {};

TEST_F(CityPedestrians, WalkThePavementsOfTheShippedCityAndKeepGoing) {
    PedestrianManager* manager = PedestrianManager::Existing();
    ASSERT_TRUE(manager && manager->initialized());
    const auto& network = world.FindComponent<PedestrianWaypointsData>(true)->AllPedestrianWaypoints();
    AllPedestrians& pool = *manager->GetAllPedestrians();
    ASSERT_GE(pool.count(), 5);

    // Half a pavement is 2 m: further from the walkway's middle line, a walker is off the kerb or in a wall.
    constexpr float kHalfPavement = 2;
    // Waiting at a kerb while the cars have green is no jam: the lights open every crossing within half a cycle.
    constexpr int kLongestWait = 15;  // s
    std::map<int, eng::Vec3> fiveSecondsAgo;
    std::map<int, int> waitingSince;
    int checked = 0;
    for (int second = 1; second <= 40; ++second) {
        RunSeconds(1);
        for (Pedestrian* p : pool.GetAllPedestrians()) {
            if (!p->IsActive) {
                fiveSecondsAgo.erase(p->PedestrianIndex);
                waitingSince.erase(p->PedestrianIndex);
                continue;
            }
            bool waiting = p->CurrentBehaviour && p->CurrentBehaviour->Name == StopAtCrossing::kName;
            if (!waiting) {
                waitingSince.erase(p->PedestrianIndex);
            } else {
                int since = waitingSince.emplace(p->PedestrianIndex, second).first->second;
                ASSERT_LE(second - since, kLongestWait) << p->name() << " waits at a kerb that does not open";
                fiveSecondsAgo.erase(p->PedestrianIndex);
            }
            eng::Vec3 at = p->transform().position();
            ASSERT_LT(test::DistanceToNetwork(at, network), kHalfPavement)
                << p->name() << " left the walkway at " << at.x << ", " << at.z << " after " << second << " s";
            ASSERT_GT(at.y, -0.5f) << p->name() << " fell through the ground";
            if (second % 5 != 0 || waiting) continue;
            if (auto it = fiveSecondsAgo.find(p->PedestrianIndex); it != fiveSecondsAgo.end()) {
                ++checked;
                EXPECT_GT(eng::Distance(it->second, at), 2) << p->name() << " stands stuck at " << at.x << ", " << at.z;
            }
            fiveSecondsAgo[p->PedestrianIndex] = at;
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace app
