/*
 * Checks that layer numbers wrap around a 32-bit mask and that random picks from a list are even,
 * with an empty list giving a default value.
 */
#include "core/util/layers_util.h"

#include <gtest/gtest.h>

#include <string>

namespace QM_ThirdPerson {
namespace {

// 33 wraps to 1, -1 to 31 and 32 to 0. Bits 1 and 31 are set and bit 0 is clear, hence the two
// false results.
TEST(LayersUtilTest, ALayerIsTestedModulo32) {
    const uint32_t mask = (1u << 1) | (1u << 31);
    EXPECT_TRUE(LayersUtil::LayerMaskContainsLayer(mask, 1));
    EXPECT_TRUE(LayersUtil::LayerMaskContainsLayer(mask, 33));
    EXPECT_TRUE(LayersUtil::LayerMaskContainsLayer(mask, 31));
    EXPECT_TRUE(LayersUtil::LayerMaskContainsLayer(mask, -1));
    EXPECT_FALSE(LayersUtil::LayerMaskContainsLayer(mask, 0));
    EXPECT_FALSE(LayersUtil::LayerMaskContainsLayer(mask, 32));
}

TEST(ListExtensionTest, PicksUniformlyAndAnEmptyListDrawsNothing) {
    // Both generators share a seed, so equal next numbers show that the empty lists drew nothing
    // from the first.
    eng::Random random(7), untouched(7);
    EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{}, random), 0);
    EXPECT_EQ(ListExtension::GetRandom(std::vector<std::string>{}, random), "");
    EXPECT_EQ(random.Next(), untouched.Next()) << "no number was drawn";
    EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{42}, random), 42);

    int counts[3] = {};
    const std::vector<int> list{0, 1, 2};
    for (int i = 0; i < 3000; ++i)
        ++counts[ListExtension::GetRandom(list, random)];
    // 3000 draws over three values make 1000 each; the spread is about 26, so a margin of 100 is
    // wide, and the fixed seed repeats the same counts.
    for (int c : counts)
        EXPECT_NEAR(c, 1000, 100);
}

}  // namespace
}  // namespace QM_ThirdPerson
