/*
 * Runs a hero through sprinting, exhaustion, the low-stamina offer and both answers to it, in
 * simulated time. Stamina is the breath of a Damagable on the hero. The checks follow a chain:
 * held key and stick drain the breath, zero breath sets exhaustion and takes sprint away, and the
 * first exhaustion also opens the panel and sets the time scale to 0 until a button is raised.
 */
#include "world/player/player_stamina_system.h"

#include "core/damage/damagable.h"
#include "core/player/hero_fixture.h"
#include "engine/ui/ui_button.h"
#include "world/player/player_stamina_system_manager.h"

namespace {

/// The hero with his breath as stamina, and the scene's stamina manager with its panel and two buttons.
struct StaminaFixture : QM_ThirdPerson::test::HeroFixture {
    QM_Core::Damagable* breath = nullptr;
    PlayerStaminaSystem* stamina = nullptr;
    PlayerStaminaSystemManager* manager = nullptr;
    eng::Object* panel = nullptr;
    eng::UiButton* watch = nullptr;
    eng::UiButton* decline = nullptr;

    explicit StaminaFixture(eng::Vec3 at = {0, 0, 0}) {
        Block("Field", {0, -0.5f, 0}, {400, 1, 400});  // room for half a minute of running
        eng::Object& settings = s.Create("Stamina");
        panel = &s.Create("Panel", &settings);
        watch = &s.Create("Watch", panel).Add<eng::UiButton>();
        decline = &s.Create("NoThanks", panel).Add<eng::UiButton>();
        manager = &settings.Add<PlayerStaminaSystemManager>();
        manager->LowStaminaPanel = panel;
        manager->WatchVideoBtn = watch;
        manager->NoThanksBtn = decline;
        MakeHero(at);
        breath = &hero->Add<QM_Core::Damagable>();
        stamina = &hero->Add<PlayerStaminaSystem>();
        // The references are wired by hand, and before the first frame below, so that the system
        // starts with its hero complete.
        stamina->locomotion = locomotion;
        stamina->inputManager = input;
        stamina->dmg = breath;
        s.Frame();
    }
    // Stick and key go together because neither drains the bar alone; the table in the last test
    // holds both halves.
    void Sprint(bool on) {
        Stick(0, on ? 1.0f : 0.0f);
        Hold(eng::Key::LeftShift, on);
    }
    float Breath() const { return breath->CurrentBreath(); }
    float TimeScale() { return s.world.time().timeScale; }
};

TEST(PlayerStaminaSystem, SprintingEmptiesTheBarInFiveSecondsAndTheFirstExhaustionFreezesTheGameWithTheOffer) {
    StaminaFixture f;
    EXPECT_FALSE(f.panel->activeSelf()) << "hidden before the first frame";
    f.Sprint(true);
    f.s.Step(2.5);
    // Five seconds for 100 is 20 a second, so 2.5 s at full pace would leave 50; the slow start
    // leaves a little more.
    EXPECT_NEAR(f.Breath(), 52, 4) << "half gone, less the moment the pace takes to build";
    ASSERT_TRUE(f.StepUntil([&] { return f.panel->activeSelf(); }, 3.0));
    EXPECT_EQ(f.Breath(), 0);
    EXPECT_TRUE(f.stamina->IsExhausted());
    EXPECT_FALSE(f.locomotion->enableSprint);
    EXPECT_EQ(f.TimeScale(), 0);
    f.s.Step(1);
    EXPECT_EQ(f.Breath(), 0) << "nothing grows back while the offer waits";
}

TEST(PlayerStaminaSystem, AfterADeclineHeMustBreatheBackToThirtyAndASecondExhaustionSoonAfterOffersNothing) {
    StaminaFixture f;
    f.Sprint(true);
    ASSERT_TRUE(f.StepUntil([&] { return f.panel->activeSelf(); }, 6.0));
    f.decline->OnClick.Raise();
    EXPECT_EQ(f.TimeScale(), 1);
    EXPECT_FALSE(f.panel->activeSelf());
    // The key stays held: exhausted, he runs and does not drain. The breath starts back 1.5 s after the last
    // sprinting frame and reaches 30 after 2.5 s more.
    f.s.Step(3.8);
    EXPECT_TRUE(f.stamina->IsExhausted());
    EXPECT_FALSE(f.locomotion->enableSprint);
    f.s.Step(0.4);
    EXPECT_FALSE(f.stamina->IsExhausted());
    EXPECT_TRUE(f.locomotion->enableSprint);
    ASSERT_TRUE(f.StepUntil([&] { return f.stamina->IsExhausted(); }, 2.5)) << "thirty lasts a second and a half";
    EXPECT_FALSE(f.panel->activeSelf()) << "within twenty seconds of the decline";
    // The second exhaustion costs him only the sprint; without an offer to answer, time must keep
    // running.
    EXPECT_EQ(f.TimeScale(), 1);
}

TEST(PlayerStaminaSystem, TheVideoFillsTheBarAndGivesSprintBackAtOnce) {
    StaminaFixture f;
    f.Sprint(true);
    ASSERT_TRUE(f.StepUntil([&] { return f.panel->activeSelf(); }, 6.0));
    f.watch->OnClick.Raise();  // no advertising here: the refill is free
    EXPECT_EQ(f.Breath(), 100);
    EXPECT_FALSE(f.stamina->IsExhausted());
    EXPECT_TRUE(f.locomotion->enableSprint);
    EXPECT_EQ(f.TimeScale(), 1);
    EXPECT_FALSE(f.panel->activeSelf());
}

TEST(PlayerStaminaSystem, OnlyTheHeldKeyWhileRunningOnTheGroundDrainsAndTheBarNeverOverfills) {
    struct Case {
        const char* what;
        eng::Vec3 at;
        bool key;
        float stick;
    } cases[] = {
        {"key held, standing", {0, 0, 0}, true, 0},
        {"running without the key", {0, 0, 0}, false, 1},
        {"key and stick in the air", {0, 12, 0}, true, 1},
    };
    for (const Case& c : cases) {
        StaminaFixture f(c.at);
        f.Stick(0, c.stick);
        f.Hold(eng::Key::LeftShift, c.key);
        f.s.Step(0.5);
        EXPECT_EQ(f.Breath(), 100) << c.what;
    }
    StaminaFixture f;
    f.Sprint(true);
    f.s.Step(1);
    f.Sprint(false);
    // One second at the full rate would leave 80; the margin up to 85 allows for the pace building
    // up.
    EXPECT_LT(f.Breath(), 85);
    // At most 20 is missing, which takes 1.5 s of delay and 20 / 12 = 1.7 s of recovery. The
    // remaining seconds would show any growth past 100.
    f.s.Step(6);
    EXPECT_EQ(f.Breath(), 100);
}

}  // namespace
