/*
 * Checks two pieces of the city by what a player would see of them. The traffic lights are stepped
 * through a cycle and read back from the materials on their lamps; the minimap is painted from a
 * default layout and read back pixel by pixel at chosen world positions. Neither test needs the
 * whole city built.
 */
#include <gtest/gtest.h>

#include "art/city/city_builder.h"
#include "art/city/city_meshes.h"
#include "art/city/junction_signals.h"
#include "engine/ui/draw_list.h"
#include "support/scene_fixture.h"

namespace art {
namespace {

/// Which lamp of a light (0 red, 1 amber, 2 green) is lit.
int LitLamp(const std::vector<eng::Ref<eng::MeshRenderer>>& lamps) {
    // A lamp is lit when its renderer has the "on" material of its own place in the row. The
    // result is -1 when none is lit, which matches no expected state.
    const SignalMaterials& m = SignalMaterials::Get();
    int lit = -1;
    for (size_t i = 0; i < 3; ++i)
        if (lamps[i]->material == m.on[i]) {
            EXPECT_EQ(lit, -1) << "two lamps lit at once";
            lit = int(i);
        }
    return lit;
}

TEST(JunctionSignals, GreenAmberRedInTurnAndNeverGreenBothWays) {
    eng::test::SceneFixture s;
    eng::Object& junction = s.Create("Junction");
    auto& signals = junction.Add<JunctionSignals>();
    signals.cycleSeconds = 20;
    signals.amberSeconds = 2;
    // The lamps are added in the order red, amber, green, which is the order LitLamp numbers them
    // in.
    for (auto* group : {&signals.northSouth, &signals.eastWest})
        for (int l = 0; l < 3; ++l)
            group->push_back(eng::Ref<eng::MeshRenderer>(&s.Create("Lamp", &junction).Add<eng::MeshRenderer>()));
    struct Moment {
        double at;
        // Each direction has half the cycle, 10 s, with amber in its last 2 s. So 7.5 is still
        // green, 9 is amber, 11 and 19 belong to the other direction, and 21 is 1 s into the next
        // cycle.
        int northSouth, eastWest;
    } moments[] = {{1, 2, 0}, {7.5, 2, 0}, {9, 1, 0}, {11, 0, 2}, {19, 0, 1}, {21, 2, 0}};
    double now = 0;
    for (const Moment& m : moments) {
        // Step takes a duration, so the times must rise: the steps are 1, 6.5, 1.5, 2, 8 and 2 s.
        s.Step(m.at - now);
        now = m.at;
        EXPECT_EQ(LitLamp(signals.northSouth), m.northSouth) << "at " << m.at << " s";
        EXPECT_EQ(LitLamp(signals.eastWest), m.eastWest) << "at " << m.at << " s";
    }
}

TEST(CityMinimap, PaintsWaterRoundTheIslandAndItsStreets) {
    CityLayout layout = LayOutCity(CityPlan{});
    auto picture = PaintMinimap(layout, 256);
    ASSERT_EQ(picture->pixels.size(), 256u * 256u * 4u);
    auto at = [&](float x, float z) {
        int px = int((x - layout.world.x0) / layout.world.width() * 256);
        // Rows count down from the top while z grows upward, so z is flipped: z1 lands on row 0.
        // Points must lie inside the world rectangle, as the index is not clamped.
        int py = int((layout.world.z1 - z) / layout.world.depth() * 256);
        const uint8_t* p = &picture->pixels[(size_t(py) * 256 + size_t(px)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto water = at(layout.world.x0 + 5, layout.world.z0 + 5);
    EXPECT_GT(water[2], water[0]) << "the sea is blue";
    // A junction is asphalt: dark and grey; a tower block is not.
    const Junction& j = layout.junctions[layout.junctions.size() / 2];
    auto road = at(j.center.x, j.center.z);
    EXPECT_LT(road[0], 100);
    EXPECT_NEAR(road[0], road[2], 30);
    EXPECT_NE(at(1, 1), road) << "the block at the origin";
}

}  // namespace
}  // namespace art
