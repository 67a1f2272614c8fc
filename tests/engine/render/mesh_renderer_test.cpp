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
    std::weak_ptr<const Mesh> mesh = r.mesh;

    Object& copy = Instantiate(original);
    auto* copied = copy.Find("Body")->Get<MeshRenderer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->mesh, r.mesh);
    EXPECT_EQ(copied->material, r.material);
    EXPECT_FALSE(copied->castShadows);

    r.mesh.reset();
    s.world.Destroy(original);
    s.Frame();
    EXPECT_FALSE(mesh.expired()) << "the copy still owns the mesh";
    EXPECT_EQ(copied->mesh.get(), mesh.lock().get());
}

}  // namespace
}  // namespace eng
