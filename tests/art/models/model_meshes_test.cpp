// Every generated model mesh is a well-formed, closed-looking solid that the renderer can take as it is.

#include <gtest/gtest.h>

#include "art/models/model_library.h"

namespace art {
namespace {

TEST(ModelMeshes, EveryMeshIsWellFormedAndFacesOutward) {
    auto names = ModelMeshNames();
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto mesh = FindModelMesh(name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
        for (uint32_t i : mesh->indices)
            ASSERT_LT(i, mesh->positions.size());
        // Winding and stored normal agree on every triangle, so back-face culling keeps the outside.
        size_t disagreeing = 0;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            eng::Vec3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
                      c = mesh->positions[mesh->indices[t + 2]];
            if (glm::dot(glm::cross(b - a, c - a), mesh->normals[mesh->indices[t]]) < 0) ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0u);
        for (eng::Vec3 p : mesh->positions)
            ASSERT_TRUE(eng::IsFinite(p));
    }
}

TEST(ModelMeshes, UnknownNamesFindNothingAndKnownOnesAreShared) {
    EXPECT_EQ(FindModelMesh("sedan/no_such_part"), nullptr);
    EXPECT_EQ(FindModelMesh("sedan/body"), FindModelMesh("sedan/body"));
}

}  // namespace
}  // namespace art
