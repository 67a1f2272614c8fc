/*
 * Places markers at known distances from a camera and checks the scale and direction they are
 * given. The scale follows distance / 5 m x wanted size / own height, where the height comes from
 * a billboard, a mesh or, with neither, counts as 1 m. The last test checks plain billboard
 * facing.
 */
#include "core/util/crosshair.h"

#include <gtest/gtest.h>

#include "core/util/look_at_camera.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Vec3;

struct CrosshairTest : ::testing::Test {
    eng::test::SceneFixture s;
    // Left at the origin, so a marker's position gives its distance directly.
    eng::Camera& camera = s.Create("Camera").Add<eng::Camera>();

    Crosshair& Marker(Vec3 at) {
        eng::Object& o = s.Create("Marker");
        o.transform().SetPosition(at);
        return o.Add<Crosshair>();
    }
};

TEST_F(CrosshairTest, KeepsItsScreenSizeByItsOwnHeightAndFacesTheScreen) {
    camera.transform().SetEulerAngles({0, 90, 0});  // Looking along +x.
    auto& sprite = Marker({10, 0, 0});
    sprite.object().Add<eng::Billboard>().size = {1, 2};
    auto& flat = Marker({0, 0, 20});  // Nothing to measure: 1 m tall.
    auto& boxy = Marker({5, 0, 0});
    boxy.size = 2;
    auto mesh = std::make_shared<eng::Mesh>();
    // The height is the extent along y, 4 here; the 1 m along x plays no part.
    mesh->positions = {{0, 0, 0}, {0, 4, 0}, {1, 0, 0}};
    boxy.object().Add<eng::MeshRenderer>().mesh = mesh;

    s.Frames(2);  // Twice: the scale must not feed back into the height it is divided by.
    EXPECT_NEAR(sprite.transform().localScale().x, 1, 1e-5) << "10 m / 5 m x 1 / 2 m";
    // 20 m / 5 m x 1 / 1 m = 4.
    EXPECT_NEAR(flat.transform().localScale().y, 4, 1e-5);
    EXPECT_NEAR(boxy.transform().localScale().z, 0.5f, 1e-5) << "5 m / 5 m x 2 / 4 m";
    EXPECT_NEAR(eng::Angle(sprite.transform().forward(), {1, 0, 0}), 0, 1e-3);
    EXPECT_EQ(boxy.GetMeshBoundsSize(), 4);
    EXPECT_EQ(flat.GetMeshBoundsSize(), 1);
}

TEST_F(CrosshairTest, ABillboardLooksTheWayTheCameraLooksNotAtIt) {
    camera.transform().SetEulerAngles({30, 45, 0});
    eng::Object& sign = s.Create("Sign");
    // Off the camera's line of sight, so copying the camera's direction and turning toward the
    // camera give different answers.
    sign.transform().SetPosition({-3, 2, 8});
    sign.Add<LookAtCamera>();
    s.Frame();
    EXPECT_NEAR(eng::Angle(sign.transform().forward(), camera.transform().forward()), 0, 1e-3);
}

}  // namespace
}  // namespace QM_ThirdPerson
