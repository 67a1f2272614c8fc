/*
 * Lays ribbon sections by hand and inspects the stored sections and the mesh made from them. A
 * caller passes the index of its previous section, or -1 to begin a strip, and keeps the returned
 * index for the next call. Sections live in a ring of kMaxMarks slots, linked backwards through
 * LastIndex, and markIndex is the slot written next.
 */
#include "vehicles/bike/skidmark_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"

namespace vehicles::test {
namespace {

using Tulmen_Pro::SkidmarkController;

struct Ribbon : eng::test::SceneFixture {
    SkidmarkController* marks = nullptr;
    Ribbon() {
        eng::Object& o = Create("Marks");
        // Placed off the origin on purpose: the component has to bring its object back to zero, or
        // vertices given in world coordinates would be drawn shifted by this offset.
        o.transform().SetPosition({5, 1, 5});
        marks = &o.Add<SkidmarkController>();
        marks->SkidmarkWidth = 0.2f;
        Frame();
    }
    int Lay(eng::Vec3 at, int last, float opacity = 1) { return marks->AddSkidMark(at, eng::kUp, opacity, last); }
};

TEST(SkidmarkController, TheRibbonLiesInWorldCoordinates) {
    Ribbon r;
    EXPECT_EQ(r.marks->transform().position(), eng::Vec3(0));
}

TEST(SkidmarkController, OpacityIsClampedAndNothingIsLaidAtOrBelowZero) {
    struct Case {
        float opacity;
        int index;  // -1 for nothing laid
        int alpha;
    };
    // 1.5 is clamped to 1 and gives 255; 0.5 × 255 = 127.5 is cut to 127, not rounded up.
    for (Case c : {Case{1.5f, 0, 255}, Case{0.5f, 0, 127}, Case{0, -1, 0}, Case{-0.1f, -1, 0}}) {
        SCOPED_TRACE(c.opacity);
        Ribbon r;
        EXPECT_EQ(r.Lay({0, 0, 0}, -1, c.opacity), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(r.marks->section(c.index).Colour.a, c.alpha);
        }
        // A laid section moves the next slot from 0 to 1; a refused one leaves it at 0, which is
        // -1 + 1.
        EXPECT_EQ(r.marks->markIndex, c.index + 1);
    }
}

TEST(SkidmarkController, SectionsTooCloseAreSkippedAndAFarOneStartsANewStrip) {
    Ribbon r;
    const int first = r.Lay({0, 0, 0}, -1);
    EXPECT_EQ(r.marks->section(first).Normal, eng::kUp);
    EXPECT_FLOAT_EQ(r.marks->section(first).Pos.y, 0.02f);  // lifted off the ground
    // 0.2 m is too short a step: the caller gets its own index back and can go on passing it. 0.5
    // m is accepted below, while the 1 m step from 0.5 to 1.5 breaks the strip.
    EXPECT_EQ(r.Lay({0, 0, 0.2f}, first), first);
    const int second = r.Lay({0, 0, 0.5f}, first);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(r.marks->section(second).LastIndex, first);
    // The strip's first section takes the edges of the second: the first quad is a straight band.
    EXPECT_NEAR(std::abs(r.marks->section(first).Posl.x - r.marks->section(first).Posr.x), 0.2f, 1e-5f);
    EXPECT_NEAR(r.marks->section(second).Posl.z, 0.5f, 1e-5f);
    const int far = r.Lay({0, 0, 1.5f}, second);
    EXPECT_EQ(r.marks->section(far).LastIndex, -1);
    // The far one draws nothing: its quad's triangle indices are all the same vertex.
    const eng::Mesh* mesh = r.marks->mesh();
    ASSERT_NE(mesh, nullptr);
    // Six indices, two triangles, belong to a section, so the far one, section 2, starts at index
    // 12.
    const size_t t = size_t(far) * 6;
    EXPECT_EQ(mesh->indices[t], mesh->indices[t + 1]);
    EXPECT_NE(mesh->indices[size_t(second) * 6], mesh->indices[size_t(second) * 6 + 1]);
}

TEST(SkidmarkController, TheOldestSectionIsOverwrittenOnceAllAreUsed) {
    Ribbon r;
    int last = -1;
    // Steps of 0.3 m are long enough to be laid and short enough to stay linked.
    for (int i = 0; i < SkidmarkController::kMaxMarks; ++i)
        last = r.Lay({0, 0, float(i) * 0.3f}, last);
    EXPECT_EQ(last, SkidmarkController::kMaxMarks - 1);
    EXPECT_EQ(r.marks->markIndex, 0);
    const int wrapped = r.Lay({0, 0, float(SkidmarkController::kMaxMarks) * 0.3f}, last);
    EXPECT_EQ(wrapped, 0);
    // After the wrap slot 0 follows the highest slot, so a section's LastIndex can be larger than
    // its own index.
    EXPECT_EQ(r.marks->section(0).LastIndex, last);
}

}  // namespace
}  // namespace vehicles::test
