// The melee input: a tap is one request on its release, a hold one charged request while still held.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "melee/player/melee_combat_input_manager.h"
#include "support/scene_fixture.h"

namespace QM_CombatSystem {
namespace {

/// Stands in for the UI taking this frame's press, before the input is read.
class PressOnUi : public eng::Component {
public:
    PressOnUi() { SetOrder(-40); }
    // Acts on each update while enabled, so switching the component off gives the next press back
    // to the game.
    void OnUpdate() override { world().input().ConsumePointer(); }
};

// The flags of one raised request; the leading float of the event is left out.
struct Request {
    bool heavy, counter, charged, special;
};

// Records the raised requests in order, so a test can check both how many came and of what kind.
struct MeleeInputTest : ::testing::Test, eng::test::SceneFixture {
    MeleeCombatInputManager& input = Create("Hero").Add<MeleeCombatInputManager>();
    std::vector<Request> requests;

    MeleeInputTest() {
        input.OnAttackPressed.Add([this](float, bool heavy, bool counter, bool charged, bool special) {
            requests.push_back({heavy, counter, charged, special});
        });
        Frame();
    }
    // One frame per event, so that a press and its release are read in separate frames.
    void Key(eng::Key key, bool down) {
        world.input().KeyEvent(key, down);
        Frame();
    }
};

TEST_F(MeleeInputTest, ATapRequestsOnReleaseAndAHoldRequestsOnceChargedWhileHeld) {
    Key(eng::Key::Mouse0, true);
    EXPECT_TRUE(requests.empty()) << "nothing while the press may still become a hold";
    Key(eng::Key::Mouse0, false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].charged);

    Key(eng::Key::Mouse0, true);
    // Goes past the 0.2 s limit with the button still down; the tap above was down for a single
    // frame.
    Step(0.25);
    ASSERT_EQ(requests.size(), 2u) << "raised at 0.2 s, while still held";
    EXPECT_TRUE(requests[1].charged);
    Key(eng::Key::Mouse0, false);
    EXPECT_EQ(requests.size(), 2u) << "and nothing on the release";
}

TEST_F(MeleeInputTest, HeavySpecialAndCounterKeysEachRaiseTheirKindAndTheBlockIsHeld) {
    for (eng::Key key : {eng::Key::R, eng::Key::X, eng::Key::Q}) {
        Key(key, true);
        // The key is let go as well, since a request may come on the release, as a tap's does.
        Key(key, false);
    }
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].heavy && !requests[0].special);
    EXPECT_TRUE(requests[1].special && !requests[1].heavy);
    EXPECT_TRUE(requests[2].counter);
    Key(eng::Key::Mouse1, true);
    EXPECT_TRUE(input.Block);
    // F and the right button both stay down from here, so the frame below tells a one-frame press
    // from a held state.
    Key(eng::Key::F, true);
    EXPECT_TRUE(input.CombatMode);
    Frame();
    EXPECT_FALSE(input.CombatMode) << "the stance input is a press, not a hold";
    EXPECT_TRUE(input.Block);
}

TEST_F(MeleeInputTest, AMousePressThatWentToTheUiIsNoAttack) {
    auto& ui = input.object().Add<PressOnUi>();
    Key(eng::Key::Mouse0, true);
    Key(eng::Key::Mouse0, false);
    EXPECT_TRUE(requests.empty());
    // The swallowed press must leave nothing behind: the next one counts once, not twice.
    ui.SetEnabled(false);
    Key(eng::Key::Mouse0, true);
    Key(eng::Key::Mouse0, false);
    EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
}  // namespace QM_CombatSystem
