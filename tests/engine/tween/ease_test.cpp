/*
 * Checks the easing curves by their shape: their ends, the symmetry within each family and steady
 * rise or overshoot, with a few exact values besides.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum's own table, so a curve added there is covered without a change here.
    for (const auto& entry : EnumTableOf<Ease>()) {
        Ease ease = Ease(entry.value);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-3f) << entry.name;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-3f) << entry.name;
        // Times outside 0..1 are clamped, so -1 gives exactly the value at 0 and 2 the value at 1.
        EXPECT_EQ(Evaluate(ease, -1), Evaluate(ease, 0)) << entry.name;
        EXPECT_EQ(Evaluate(ease, 2), Evaluate(ease, 1)) << entry.name;
    }
}

TEST(EaseTest, OutMirrorsInAndInOutJoinsThemAtTheMiddle) {
    // Relies on the enum listing each family as In, Out, InOut in a row, hence the step of 3.
    for (int family = int(Ease::InQuad); family <= int(Ease::InBounce); family += 3) {
        Ease in = Ease(family), out = Ease(family + 1), inOut = Ease(family + 2);
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-4f) << NameOf(in) << " " << t;
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-4f) << NameOf(inOut);
        EXPECT_LT(Evaluate(inOut, 0.25f), 0.25f) << NameOf(inOut);
    }
}

TEST(EaseTest, PlainCurvesRiseSteadilyAndBackOnesOvershoot) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::InSine, Ease::OutExpo, Ease::InOutCirc,
                      Ease::OutQuart}) {
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = Evaluate(ease, i / 100.0f);
            EXPECT_GE(v, last) << NameOf(ease) << " " << i;
            last = v;
        }
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.0f);
    // One minus the square of the remaining half: 1 - 0.25 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);  // the first landing
}

}  // namespace
}  // namespace eng
