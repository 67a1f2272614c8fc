#pragma once
// The shipped gameplay scene, loaded headless as the game loads it, for tests that watch the living city run:
//
//   struct MyCityTest : ShippedCity {};
//   TEST_F(MyCityTest, KeepsGoing) {
//       RunSeconds(10);
//       EXPECT_LT(DistanceToNetwork(car.position(), lanes), 3.5f);
//   }

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/layer_table.h"
#include "city/waypoint.h"
#include "engine/data/content_library.h"
#include "engine/modules.h"
#include "engine/scene/world.h"

namespace app::test {

class ShippedCity : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        auto& content = world.AddModule(std::make_unique<eng::ContentLibrary>(world, "content"));
        world.SetSceneLoader(&content);
        eng::AddEngineModules(world, {});
        ASSERT_TRUE(ApplyLayerTable(world, content));
        world.LoadScene("GamePlayZorv");
        world.Frame(kFrame);
    }

    /// Game time in frames of the given length (the game's own 60 a second unless asked otherwise).
    void RunSeconds(double seconds, double frame = kFrame) {
        for (int f = 0, n = int(std::lround(seconds / frame)); f < n; ++f)
            world.Frame(frame);
    }

    eng::World world;
};

/// How far a point lies, across the ground, from the nearest stretch between two linked waypoints of a network.
template <class Waypoint>
float DistanceToNetwork(eng::Vec3 p, const std::vector<Waypoint>& network) {
    float best = INFINITY;
    eng::Vec2 q(p.x, p.z);
    for (const Trov::UrbanSystem::Internal::Waypoint& w : network)
        for (int n : w._neighbors) {
            eng::Vec2 a(w._position.x, w._position.z);
            eng::Vec2 ab = eng::Vec2(network[size_t(n)]._position.x, network[size_t(n)]._position.z) - a;
            float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
            best = std::min(best, glm::length(q - (a + ab * t)));
        }
    return best;
}

}  // namespace app::test
