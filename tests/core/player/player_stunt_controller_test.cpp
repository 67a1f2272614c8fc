// The dodge: how far and how long each direction dashes, when a press is refused, and that a dodge cut short
// leaves the hero free.

#include "core/player/player_stunt_controller.h"

#include <gtest/gtest.h>

#include "common/ports/port.h"
#include "common/ports/power_up_rations.h"
#include "core/damage/damagable.h"
#include "core/player/hero_fixture.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

using eng::Key;
using eng::Vec3;

/// Rations that grant or refuse, and count the asks.
struct Rations : eng::Component, IPowerUpRations {
    bool grant = true;
    int asks = 0;
    bool CanUse(PowerUpType type) override {
        // Refused asks are counted as well, so a test can tell "asked and refused" from "never
        // asked". Any type but Dodge is refused.
        ++asks;
        return grant && type == PowerUpType::Dodge;
    }
};

struct DodgeHero : test::HeroFixture {
    PlayerStuntController* stunt = nullptr;

    // `stunt` stays null until this has run, so a test calls it before anything else that touches
    // the dodge. Damagable is added ahead of the stunt controller.
    void Make(Vec3 at = Vec3(0)) {
        MakeHero(at, [&](LocomotionController& l) {
            l.object().Add<QM_Core::Damagable>();
            stunt = &l.object().Add<PlayerStuntController>();
        });
    }
    /// Presses the dodge key with the stick held as given; the dash's length and duration once it has ended.
    std::pair<float, double> DodgeWith(float x, float y) {
        Vec3 start = Position();
        Stick(x, y);
        Hold(Key::LeftShift, true);
        // One frame with the key down makes one press. Key and stick are then let go, so walking
        // adds next to nothing to the measured distance.
        s.Frame();
        Hold(Key::LeftShift, false);
        Stick(0, 0);
        double seconds = 0;
        // If the press was refused the loop never runs, and the result is a distance near 0 and 0
        // seconds. The limit of 2 s makes a dodge that never ends fail a check instead of hanging.
        while (stunt->IsDodging() && seconds < 2) {
            s.Frame();
            seconds += 1.0 / 60;
        }
        // Heights are flattened out, so only ground distance counts.
        return {eng::Distance(eng::Flat(Position()), eng::Flat(start)), seconds};
    }
};

struct Dodge : ::testing::Test, DodgeHero {};

TEST_F(Dodge, EachDirectionDashesItsDistance) {
    struct Case {
        const char* what;
        float x, y;
        Vec3 way;
        float distance;
    };
    // The dash ends at its 0.35 s, or for a side dodge at its 2.5 m limit, then slides on a little.
    const Case cases[] = {
        {"no stick: forward", 0, 0, {0, 0, 1}, 2.68f},
        {"forward", 0, 1, {0, 0, 1}, 2.68f},
        {"backward", 0, -1, {0, 0, -1}, 2.68f},
        {"right", 1, 0, {1, 0, 0}, 2.69f},
        {"diagonal counts as the side", -1, 1, {-1, 0, 0}, 2.69f},
    };
    for (const Case& c : cases) {
        // Each case gets its own hero, so no cooldown or position carries over from the one
        // before.
        DodgeHero fresh;
        fresh.Make();
        Vec3 start = fresh.Position();
        auto [distance, seconds] = fresh.DodgeWith(c.x, c.y);
        EXPECT_NEAR(distance, c.distance, 0.12f) << c.what;
        EXPECT_NEAR(seconds, 0.43, 0.05) << c.what;
        // A dot product over 0.97 allows about 14 degrees of error. A true diagonal dash would
        // score about 0.71 against the side and fail.
        EXPECT_GT(eng::Dot(eng::Normalized(eng::Flat(fresh.Position() - start)), c.way), 0.97f) << c.what;
        EXPECT_FALSE(fresh.locomotion->PreventAllSystems()) << c.what;
    }
}

TEST_F(Dodge, PressesAreRefusedInCooldownInTheAirDeadOrHeld) {
    Make();
    ASSERT_GT(DodgeWith(0, 1).first, 2);
    EXPECT_LT(DodgeWith(0, 1).first, 0.05f) << "within the cooldown";
    s.Step(0.6);
    EXPECT_GT(DodgeWith(0, 1).first, 2) << "after it";

    s.Step(0.6);
    // The hold belongs to someone else here: the dodge must neither start under it nor release it.
    locomotion->SetPreventAllSystems(true);
    EXPECT_LT(DodgeWith(0, 1).first, 0.05f) << "while another action holds every system";
    EXPECT_TRUE(locomotion->PreventAllSystems()) << "and that hold is left alone";
    locomotion->SetPreventAllSystems(false);

    hero->Get<QM_Core::Damagable>()->UpdateHealth(-1000);
    EXPECT_LT(DodgeWith(0, 1).first, 0.05f) << "dead";
}

TEST_F(Dodge, NothingInTheAir) {
    // The top is at 5 m and the edge at z = 3, so the hero starts 0.2 m from it and soon walks
    // off.
    Block("Tower", {0, 2.5f, 0}, {6, 5, 6});
    Make({0, 5, 2.8f});
    // With this guard on, the hero could be kept from leaving the edge.
    locomotion->preventFallingFromLedge = false;
    Stick(0, 1);
    ASSERT_TRUE(StepUntil([&] { return hub->IsInAir; }, 1.0));
    Hold(Key::LeftShift, true);
    s.Frame();
    Hold(Key::LeftShift, false);
    EXPECT_FALSE(stunt->IsDodging());
}

TEST_F(Dodge, EachDodgeSpendsARationAndNoneMeansNoDodge) {
    Make();
    Rations& rations = s.Create("Rations").Add<Rations>();
    Port<IPowerUpRations>::Register(rations);
    EXPECT_GT(DodgeWith(0, 1).first, 2);
    // One ask for the whole dodge, not one for each frame of it.
    EXPECT_EQ(rations.asks, 1);
    s.Step(0.6);
    rations.grant = false;
    EXPECT_LT(DodgeWith(0, 1).first, 0.05f);
    EXPECT_EQ(rations.asks, 2);
    // A refused ration must not leave the systems held, or the hero would be stuck without a dodge
    // to end the hold.
    EXPECT_FALSE(locomotion->PreventAllSystems());
    // The port is global, so the entry is taken out before the scene that owns the component goes.
    Port<IPowerUpRations>::Unregister(rations);
}

TEST_F(Dodge, PutAwayMidDodgeTheHeroComesBackFree) {
    Make();
    Stick(0, 1);
    Hold(Key::LeftShift, true);
    s.Frame();
    Hold(Key::LeftShift, false);
    Stick(0, 0);
    // Five frames are about 0.08 s, well inside the 0.35 s dash, so the hero is put away while it
    // still runs.
    s.Frames(5);
    ASSERT_TRUE(stunt->IsDodging());
    hero->SetActive(false);
    s.Frames(2);
    hero->SetActive(true);
    s.Frames(2);
    EXPECT_FALSE(stunt->IsDodging());
    EXPECT_FALSE(stunt->IsInvincible());
    EXPECT_FALSE(locomotion->PreventAllSystems());
    s.Step(0.6);
    EXPECT_GT(DodgeWith(0, 1).first, 2) << "and can dodge again";
}

}  // namespace
}  // namespace QM_ThirdPerson
