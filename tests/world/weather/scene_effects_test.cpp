/*
 * Exercises three small scene components: one switches distant renderers off, one deactivates its
 * object after a delay, and one asks the camera on its own object for a depth texture. Each test
 * builds its own scene, moves simulated time on, and reads the state the component leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "world/weather/auto_disable.h"
#include "world/weather/camera_distance_culling.h"
#include "world/weather/force_depth_texture.h"

namespace {

using eng::test::SceneFixture;

TEST(CameraDistanceCullingTest, RenderersAtTheLimitStayOnAndFarOnesGoOffAndComeBack) {
    SceneFixture s;
    auto& camera = s.Create("Camera").Add<eng::Camera>();
    eng::Object& props = s.Create("Props");
    auto prop = [&](const char* name, float z) -> eng::MeshRenderer& {
        eng::Object& o = s.Create(name, &props);
        o.transform().SetPosition({0, 0, z});
        auto& r = o.Add<eng::MeshRenderer>();
        r.mesh = eng::test::Box({1, 1, 1});
        return r;
    };
    // Each box is 1 deep, so the second one's near face also lies at 80. It still goes off, so the
    // distance runs to the object's position and not to its surface.
    auto& atLimit = prop("AtLimit", 80);
    auto& beyond = prop("Beyond", 80.5f);
    auto& culling = s.Create("Culling").Add<CameraDistanceCulling>();
    culling.root.Reset(&props.transform());
    s.Frame();
    EXPECT_TRUE(atLimit.enabled());
    EXPECT_FALSE(beyond.enabled());

    // The far box is now 79.5 away, within the limit, but it stays off until the next look.
    camera.object().transform().SetPosition({0, 0, 1});
    s.Step(0.1);
    EXPECT_FALSE(beyond.enabled()) << "a quarter second between looks";
    s.Step(0.2);
    EXPECT_TRUE(beyond.enabled());
}

TEST(AutoDisableTest, SwitchingOffCancelsThePendingCall) {
    SceneFixture s;
    eng::Object& spark = s.Create("Spark");
    spark.Add<AutoDisable>();
    s.Step(1);
    // One second has passed, so a call that survived the switch would fire 1 s into the next step,
    // before the check at 1.5 s.
    spark.SetActive(false);
    spark.SetActive(true);
    s.Step(1.5);
    EXPECT_TRUE(spark.activeSelf()) << "2 s count from the second activation";
    s.Step(0.6);
    EXPECT_FALSE(spark.activeSelf());
}

TEST(ForceDepthTextureTest, EnablingAsksItsOwnCameraForDepthAndWithoutOneDoesNothing) {
    SceneFixture s;
    eng::test::LogCapture log;
    // Created inactive so that adding the component does not enable it yet.
    eng::Object& eye = s.CreateInactive("Eye");
    auto& camera = eye.Add<eng::Camera>();
    auto& force = eye.Add<ForceDepthTexture>();
    auto& elsewhere = s.Create("Elsewhere").Add<eng::Camera>();
    EXPECT_EQ(camera.depthTextureMode, eng::DepthTextureMode::None) << "not until it is enabled";
    eye.SetActive(true);
    EXPECT_EQ(camera.depthTextureMode, eng::DepthTextureMode::Depth);
    force.SetEnabled(false);
    EXPECT_EQ(camera.depthTextureMode, eng::DepthTextureMode::Depth) << "switching it off asks nothing back";

    s.Create("NoCamera").Add<ForceDepthTexture>();
    s.Frame();
    EXPECT_EQ(elsewhere.depthTextureMode, eng::DepthTextureMode::None) << "only the camera on its own object";
    // The message is evaluated only on failure, when front() has a line to return.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
