/*
 * Checks that an instantiated copy shares its original's mesh and material, and that world bounds
 * keep up with the transform and the mesh. The bounds are read straight after each change with no
 * frame in between, so worldBounds has to notice the change by itself.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/data/instantiate.h"
#include "engine/render/renderer.h"
#include "shapes.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

TEST(MeshRendererCopy, ACopyDrawsTheSameSharedMeshAndMaterialAndKeepsThemAlive) {
    test::SceneFixture s;
    s.world.AddModule(std::make_unique<Renderer>());
    Object& original = s.Create("Car");
    Object& body = s.Create("Body", &original);
    auto& r = body.Add<MeshRenderer>();
    r.mesh = test::Box(Vec3(2, 1, 4));
    r.material = Material::Make({0.8f, 0.1f, 0.1f, 1});
    r.castShadows = false;
    // Weak, so that the test can watch the mesh without being one of its owners.
    std::weak_ptr<const Mesh> mesh = r.mesh;

    Object& copy = Instantiate(original);
    auto* copied = copy.Find("Body")->Get<MeshRenderer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->mesh, r.mesh);
    EXPECT_EQ(copied->material, r.material);
    EXPECT_FALSE(copied->castShadows);

    // Drops the original's share before the object is destroyed, which leaves the copy as the
    // owner that keeps the mesh alive.
    r.mesh.reset();
    s.world.Destroy(original);
    s.Frame();
    EXPECT_FALSE(mesh.expired()) << "the copy still owns the mesh";
    EXPECT_EQ(copied->mesh.get(), mesh.lock().get());
}

TEST(MeshRendererBounds, FollowTheTransformAndTheMeshChangedInPlace) {
    test::SceneFixture s;
    Object& o = s.Create("Crate");
    auto& r = o.Add<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, 0, -1}, {1, 2, 1}};
    r.mesh = mesh;
    auto expectBounds = [&](Vec3 lo, Vec3 hi) {
        Bounds b = r.worldBounds();
        EXPECT_LT(Distance(b.min, lo), 1e-5f);
        EXPECT_LT(Distance(b.max, hi), 1e-5f);
    };
    expectBounds({-1, 0, -1}, {1, 2, 1});
    o.transform().SetPosition({10, 0, 0});
    expectBounds({9, 0, -1}, {11, 2, 1});
    // The vertex count stays at two, so MarkChanged has to announce this edit: the far x becomes
    // 10 + 3 = 13.
    mesh->positions[1] = {3, 2, 1};
    mesh->MarkChanged();
    expectBounds({9, 0, -1}, {13, 2, 1});
    mesh->positions.push_back({0, 5, 0});  // grown without a word: the count of vertices tells
    expectBounds({9, 0, -1}, {13, 5, 1});
    auto other = std::make_shared<Mesh>();
    other->positions = {{0, 0, 0}, {1, 1, 1}};
    // Another mesh needs no MarkChanged, though it has two vertices as the first one had at the
    // start.
    r.mesh = other;
    expectBounds({10, 0, 0}, {11, 1, 1});
}

}  // namespace
}  // namespace eng
