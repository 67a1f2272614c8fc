/*
 * Taps number keys through the world's input and reads back the time scale: 2 sets the component's
 * speed, 1 restores full speed.
 */
#include "core/util/slowmotion.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

TEST(SlowmotionTest, TwoSlowsTheGameAndOneRestoresFullSpeed) {
    eng::test::SceneFixture s;
    s.Create("Debug").Add<Slowmotion>().speed = 0.25f;
    // Press and release get a frame each, so the following tap counts as a new press.
    auto tap = [&](eng::Key key) {
        s.world.input().KeyEvent(key, true);
        s.Frame();
        s.world.input().KeyEvent(key, false);
        s.Frame();
    };
    tap(eng::Key::Alpha2);
    EXPECT_EQ(s.world.time().timeScale, 0.25f);
    tap(eng::Key::Alpha3);
    EXPECT_EQ(s.world.time().timeScale, 0.25f) << "a break changes no speed";
    tap(eng::Key::Alpha1);
    EXPECT_EQ(s.world.time().timeScale, 1);
}

}  // namespace
}  // namespace QM_ThirdPerson
