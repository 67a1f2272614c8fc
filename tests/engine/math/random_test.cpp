/*
 * Checks that Random repeats its sequence for a seed and that its ranges and shapes keep to their
 * bounds. The checks inside the long sampling loops mostly use ASSERT, so a broken generator stops
 * at the first bad draw.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        // One differing draw is enough, since two seeds may agree on a single value by chance.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeIt) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The argument types pick the overload: integers leave out the top, so 3 never comes up,
        // while the float range below may return 2.5.
        int n = r.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, ShapesStayInside) {
    Random r(3);
    for (int i = 0; i < 500; ++i) {
        // The small margin allows for float rounding at the surface.
        ASSERT_LE(Length(r.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(Length(r.OnUnitSphere()), 1.0f, 1e-5f);
        Vec2 c = r.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace eng
