/*
 * Puts the hero inside a pond and watches where the water throws him. The pond is built switched
 * off, so that centre points and the hero's state can be set first; Splash then switches it on,
 * runs the frames and reports the highest point and the final place. The tests compare these with
 * the start, and one asks the water directly for its nearest centre point.
 */
#include "world/props/environment_water.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/player/hero_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"

namespace OpenWorldZorv {
namespace {

using QM_ThirdPerson::test::HeroFixture;

/// The hero standing at the water's edge, and a pond that he is put into.
struct WaterScene : HeroFixture {
    EnvironmentWater* water = nullptr;
    eng::Object* pond = nullptr;

    explicit WaterScene(eng::Vec3 heroAt = {0, 0, -15}) {
        MakeHero(heroAt);
        pond = &s.CreateInactive("Pond");
        // The box is 1 high and centred 0.5 above the hero's position, so it reaches from there to
        // 1 m up and holds him from the first frame.
        pond->transform().SetPosition(heroAt + eng::Vec3(0, 0.5f, 0));
        auto& box = pond->Add<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 1, 4};
        water = &pond->Add<EnvironmentWater>();
    }
    eng::Object& CenterPoint(eng::Vec3 at) {
        eng::Object& o = s.Create("Center");
        o.transform().SetPosition(at);
        water->CenterPoints.emplace_back(o);
        return o;
    }
    /// Switches the pond on round the hero and flies him; the highest point and the place 2 s later.
    struct Flight {
        float peak = 0;
        eng::Vec3 landing{0};
    };
    Flight Splash() {
        pond->SetActive(true);
        Flight f;
        // At 60 frames a second this is 2.1 s, enough for the whole flight and the landing.
        for (int i = 0; i < 126; ++i) {
            s.Frame();
            f.peak = std::max(f.peak, Position().y);
        }
        f.landing = Position();
        return f;
    }
};

TEST(EnvironmentWater, ThrowsTheHeroFortyMetresTowardTheNearestCentrePointAlongAHighArc) {
    WaterScene w;
    // 5 m ahead of the hero at z -15, against about 46 m for the other. The landing is still 40 m
    // on, near z 25.
    w.CenterPoint({0, 0, -10});  // the nearest, straight ahead
    w.CenterPoint({30, 0, -50});
    const eng::Vec3 start = w.Position();
    auto flight = w.Splash();
    EXPECT_NEAR(flight.peak, 15, 0.5f);
    EXPECT_NEAR(flight.landing.z - start.z, 40, 0.5f) << "always 40 m, however near the point";
    EXPECT_NEAR(flight.landing.x, start.x, 0.05f);
    EXPECT_NEAR(flight.landing.y, 0, 0.1f) << "put down on the ground";
    EXPECT_FALSE(w.hub->IsInAir);
}

TEST(EnvironmentWater, ACentrePointStraightAboveSendsTheHeroStraightUpAndDown) {
    WaterScene w;
    // On the ground the point is at no distance, so it gives no direction to throw him in.
    w.CenterPoint(w.Position() + eng::Vec3(0, 30, 0));
    const eng::Vec3 start = w.Position();
    auto flight = w.Splash();
    EXPECT_NEAR(flight.peak, 15, 0.5f);
    EXPECT_LT(eng::Distance(eng::Flat(flight.landing), eng::Flat(start)), 0.05f);
}

TEST(EnvironmentWater, LeavesASwingingHeroAndWaterWithoutCentrePointsAlone) {
    for (bool swinging : {true, false}) {
        WaterScene w;
        if (swinging) {
            // The swinging hero gets a valid centre point, so only isSwing can be what stops the
            // throw.
            w.CenterPoint({0, 0, 10});
            w.hub->isSwing = true;
        }
        const eng::Vec3 start = w.Position();
        auto flight = w.Splash();
        EXPECT_LT(flight.peak, 0.5f) << (swinging ? "swinging" : "no centre points");
        EXPECT_LT(eng::Distance(flight.landing, start), 0.1f);
    }
}

TEST(EnvironmentWater, TheNearestCentrePointWinsAndTheEarlierOneOnATie) {
    WaterScene w;
    // This point and the next both lie 5 m from the hero, the third 25 m; order in the list
    // settles the tie.
    eng::Object& first = w.CenterPoint({5, 0, -15});
    w.CenterPoint({-5, 0, -15});
    w.CenterPoint({0, 0, -40});
    EXPECT_EQ(w.water->GetClosestCenterPoint(w.hero->transform()), &first.transform());
}

}  // namespace
}  // namespace OpenWorldZorv
