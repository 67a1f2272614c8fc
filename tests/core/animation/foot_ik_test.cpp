/*
 * Stands a hero on a tilted block, lets him settle, and checks what FootIK does to his feet: how
 * far they tilt, how high the ankles rest and how the effect fades. Expected values come from the
 * slope's geometry, not from recorded poses.
 */
#include "core/animation/foot_ik.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/player/hero_fixture.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson::test {
namespace {

constexpr float kSlope = 20;  // deg, rising toward +z

/// The hero standing still, facing up a slope.
struct SlopeScene : HeroFixture {
    explicit SlopeScene(float footAngleLimit, bool withFootIK = true) {
        eng::Object& slope = Block("Slope", {0, 0, 0}, {8, 1, 8});
        slope.transform().SetRotation(eng::AngleAxis(-kSlope, eng::kRight));
        MakeHero({0, 0.7f, 0});
        if (withFootIK) {
            auto& ik = hero->Add<FootIK>();
            ik.IkEnabled = true;
            ik.footAngleLimit = footAngleLimit;
        }
        s.Step(1.5);
    }
    eng::Transform& Foot(eng::Bone bone) const { return *animator->GetBone(bone); }
    static float Tilt(const eng::Transform& foot) { return eng::Angle(foot.up(), eng::kUp); }
    /// The slope's top under a point.
    static float Surface(eng::Vec3 at) {
        float t = std::tan(glm::radians(kSlope));
        // Half the block's 1 m thickness, measured straight up, is 0.5 / cos 20° = 0.532; each
        // metre of z adds tan 20° = 0.364.
        return 0.5f / std::cos(glm::radians(kSlope)) + at.z * t;
    }
};

TEST(FootIK, FeetTiltWithTheSlopeUpToTheLimitAtTheRotationShare) {
    struct Case {
        const char* what;
        float limit;
        bool withFootIK;
        float tilt;
    };
    // The limit cuts the slope's angle before the 0.6 share is taken: 0.6 * 20 = 12 degrees, but
    // 0.6 * min(20, 10) = 6.
    const Case cases[] = {
        {"no placement", 30, false, 0},
        {"under the limit", 30, true, 0.6f * kSlope},
        {"over the limit", 10, true, 0.6f * 10},
    };
    for (const Case& c : cases) {
        SlopeScene s(c.limit, c.withFootIK);
        for (eng::Bone bone : {eng::Bone::LeftFoot, eng::Bone::RightFoot})
            EXPECT_NEAR(SlopeScene::Tilt(s.Foot(bone)), c.tilt, 2) << c.what;
    }
}

TEST(FootIK, AnklesRestOverTheSlope) {
    SlopeScene s(30);
    for (eng::Bone bone : {eng::Bone::LeftFoot, eng::Bone::RightFoot}) {
        eng::Vec3 ankle = s.Foot(bone).position();
        float above = ankle.y - SlopeScene::Surface(ankle);
        // A height of 0.1 m square to the surface is 0.1 / cos 20° = 0.106 m straight up.
        EXPECT_NEAR(above, 0.1f / std::cos(glm::radians(kSlope)), 0.03f);
    }
}

TEST(FootIK, PlacementFadesAwayWhenSwitchedOff) {
    SlopeScene s(30);
    auto* ik = s.hero->Get<FootIK>();
    ik->ikSmooth = 1;
    ik->IkEnabled = false;
    s.s.Step(1);
    EXPECT_NEAR(ik->ikSmooth, 0.8f, 0.01f) << "0.2 a second";
    // Another 5 s at that rate would take 0.8 down to -0.2, so the exact zero also shows that the
    // fade stops there.
    s.s.Step(5);
    EXPECT_EQ(ik->ikSmooth, 0);
    EXPECT_LT(SlopeScene::Tilt(s.Foot(eng::Bone::LeftFoot)), 2);
}

}  // namespace
}  // namespace QM_ThirdPerson::test
