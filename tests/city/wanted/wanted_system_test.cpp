/*
 * Tests the wanted level from a reported kill to the officers it brings and the stars it shows.
 * Reports raise a progression between 0 and 1, monitor steps let it decay and pick the active
 * stage, and that stage sends its units after a short delay. Time passes only through Step and
 * Frame, so the waits in each test are chosen against those delays. A report needs a monitor step
 * before it to find an active stage.
 */
#include "city/wanted/wanted_system_controller_zorv.h"

#include <gtest/gtest.h>

#include "city/wanted/wanted_report.h"
#include "city/wanted/wanted_stars_ui.h"
#include "common/ports/current_player.h"
#include "common/ports/current_player_stub.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

// Lets a test say who the player is at the moment. Until one is set it answers with the object it
// sits on, the hero; a test sets a car here to put the hero behind the wheel.
class Players : public CurrentPlayerStub {
public:
    Object* player = nullptr;
    Object* CurrentPlayer() override { return player ? player : &object(); }
    void SetCurrentPlayer(Object* p) override { player = p; }
};

// Its health of 10 lets one hit of 20 kill it, and WantedReport is what ties its death to the
// wanted level.
constexpr const char* kOfficer = R"({"name": "Officer", "components": {"Damagable": {"MaxHealth": 10},
    "WantedReport": {"unitType": "Officer"}}})";
constexpr const char* kCar = R"({"name": "Car"})";

/// A wanted level with `stages` stages of one officer each, spawn points 30 m to 200 m east of the hero.
struct WantedScene : eng::test::SceneFixture {
    WantedSystemControllerZorv* wanted = nullptr;
    Object* hero = nullptr;
    Players* players = nullptr;

    explicit WantedScene(int stages = 5, int maxDeployments = 1) {
        AddContent("units/Officer", kOfficer);
        AddContent("units/Car", kCar);
        hero = &Create("Hero");
        players = &hero->Add<Players>();
        // Created inactive and switched on only once spawn points, metrics and stages are filled
        // in, so the controller starts with its complete setup.
        Object& o = CreateInactive("Wanted");
        Object& points = Create("Points", &o);
        // The hero stands at the origin, so x is also the distance. 10 and 200 m lie outside the
        // 20 to 150 m the deployment test accepts and must never be picked.
        for (float x : {10.0f, 30.0f, 60.0f, 90.0f, 140.0f, 200.0f})
            Create("Point", &points).transform().SetPosition({x, 0, 0});
        wanted = &o.Add<WantedSystemControllerZorv>();
        wanted->spawnPointParent.Reset(&points.transform());
        // A civilian killed adds 0.12 to the progression, an officer 0.2.
        wanted->progressionMetrics = {{"", 0.12f, ResponseUnitType::Civilian}, {"", 0.2f, ResponseUnitType::Officer}};
        for (int i = 0; i < stages; ++i) {
            WantedLevelStage s;
            s.maxDeployments = maxDeployments;
            s.officerUnits = {"units/Officer"};
            // Equal minimum and maximum make each deployment exactly one officer, so the counts in
            // the tests are fixed.
            s.minOfficers = s.maxOfficers = 1;
            wanted->wantedStages.push_back(s);
        }
        o.SetActive(true);
        Frame();
    }
    int Officers() const { return int(wanted->officerInstances.size()); }
};

TEST(WantedLevel, StagesShareTheRangeAndTheLaterOfTwoAtABoundaryIsActive) {
    WantedScene s(2);
    // Two stages split 0 to 1 evenly, so the second starts at 0.5.
    EXPECT_FLOAT_EQ(s.wanted->wantedStages[1].progressStart, 0.5f);
    EXPECT_EQ(s.wanted->allSpawnPoints.size(), 6u);
    s.wanted->progression = 0.5f + 0.001f;  // One monitor step of decay brings it to exactly the boundary.
    s.wanted->MonitorStep();
    EXPECT_NEAR(s.wanted->progression, 0.5f, 1e-6f);
    // Both stages include the boundary value, so both are active at 0.5 and a rule is needed for
    // which one leads: the later.
    EXPECT_TRUE(s.wanted->wantedStages[0].isActive);
    EXPECT_TRUE(s.wanted->wantedStages[1].isActive);
    EXPECT_EQ(s.wanted->activeStage, &s.wanted->wantedStages[1]);
}

TEST(WantedLevel, AKillSendsTheActiveStagesOfficerToASpawnPointInRangeWhoTargetsNobodyWithoutAFighter) {
    WantedScene s;
    s.wanted->OnCivilianKilled();
    EXPECT_EQ(s.Officers(), 0) << "a report before the first monitor step finds no active stage";
    // Long enough for a first monitor step, which makes a stage active.
    s.Step(0.15);
    s.wanted->OnCivilianKilled();
    EXPECT_EQ(s.Officers(), 0) << "the units come 0.1-0.35 s later";
    // Longer than the greatest delay of 0.35 s, so the officer must be there whatever delay was
    // drawn.
    s.Step(0.4);
    ASSERT_EQ(s.Officers(), 1);
    float x = s.wanted->officerInstances[0]->transform().position().x;
    EXPECT_GE(x, 20);
    EXPECT_LE(x, 150);
    EXPECT_TRUE(s.wanted->officerInstances[0]->activeSelf());
}

TEST(WantedLevel, ASecondReportThatDeploysNobodyKeepsThePendingDeployment) {
    // Two killed by one blast: the second report finds the stage spent and must not call the first one off.
    WantedScene s;
    s.Step(0.15);
    s.wanted->OnCivilianKilled();
    // Each stage may deploy once here, so this second report in the same frame finds nothing left
    // to send while the first officer is still on the way.
    s.wanted->OnCivilianKilled();
    s.Step(0.4);
    EXPECT_EQ(s.Officers(), 1);
}

TEST(WantedLevel, OnceNothingIsWantedTheFirstStageSendsOfficersAgain) {
    WantedScene s;
    s.Step(0.15);
    s.wanted->OnCivilianKilled();
    s.Step(0.4);
    ASSERT_EQ(s.Officers(), 1);
    s.Step(13);  // 0.12 decays at 0.01 a second.
    EXPECT_EQ(s.wanted->progression, 0);
    // The stage had used its single deployment, so another officer can only come if reaching zero
    // gave it back.
    s.wanted->OnCivilianKilled();
    s.Step(0.4);
    EXPECT_EQ(s.Officers(), 2);
}

TEST(WantedLevel, AnEliminatedOfficerIsReportedOnceAndForgottenAndFarUnitsAreRemoved) {
    WantedScene s;
    s.Step(0.15);
    s.wanted->OnCivilianKilled();
    s.Step(0.4);
    ASSERT_EQ(s.Officers(), 1);
    Object* officer = s.wanted->officerInstances[0].Get();
    auto* health = officer->Get<QM_Core::Damagable>();
    float before = s.wanted->progression;
    health->TakeDamage(20, QM_Core::HitType::Melee, nullptr);
    health->TakeDamage(20, QM_Core::HitType::Melee, nullptr);  // A corpse hit again is not a second death.
    // No time passes between the hits and this check, so no decay blurs it: 0.2 is one death, 0.4
    // would be two.
    EXPECT_NEAR(s.wanted->progression, before + 0.2f, 1e-5f);
    EXPECT_EQ(s.Officers(), 0);
    // The death also returns the stage's deployment, so a replacement can be sent.
    EXPECT_EQ(s.wanted->wantedStages[0].deploymentsSoFar, 0);

    // A unit 120 m or more from the player goes at the next scan.
    s.wanted->officerInstances.emplace_back(officer);
    // Just past the 120 m limit, measured from the hero at the origin.
    officer->transform().SetPosition({121, 0, 0});
    // An eng::Ref turns false when its object is destroyed; the raw pointer couldn't show that.
    eng::Ref<Object> kept(officer);
    s.Step(3.2);
    EXPECT_EQ(s.Officers(), 0);
    EXPECT_FALSE(kept) << "the far unit is destroyed";
}

TEST(WantedLevel, AMissionEndClearsEveryUnitButTheCarThePlayerDrives) {
    WantedScene s;
    Object& car = s.Create("PatrolCar");
    Object& other = s.Create("Officer");
    // The units are put into the lists directly, which spares the test a deployment.
    s.wanted->carInstances.emplace_back(&car);
    s.wanted->officerInstances.emplace_back(&other);
    // The car is now the current player, which is how the clearing tells it from the other units.
    s.players->player = &car;
    s.wanted->progression = 0.6f;
    s.wanted->ClearAllThreats();
    EXPECT_TRUE(car.activeSelf()) << "with the hidden hero inside";
    EXPECT_FALSE(other.activeSelf());
    EXPECT_EQ(s.wanted->progression, 0);
    EXPECT_EQ(s.wanted->activeStage, nullptr);
    // The car stays in the world but leaves the list, so the wanted system no longer counts it
    // among its units.
    EXPECT_TRUE(s.wanted->carInstances.empty());
}

TEST(WantedStars, CountBlinkAndSettle) {
    WantedScene s;
    Object& ui = s.CreateInactive("Stars");
    auto& stars = ui.Add<WantedStarsUI>();
    stars.wantedSystem.Reset(s.wanted);
    for (int i = 0; i < 5; ++i)
        stars.stars.emplace_back(&s.Create("Star", &ui));
    ui.SetActive(true);
    struct Case {
        float progression;
        int stars;
    };
    // The results match progression times five, rounded up: 0.39 gives 1.95 and so 2 stars, 0.41
    // gives 2.05 and so 3. Exactly 0.2 still belongs to the first star, and anything above zero
    // shows at least one.
    for (Case c : {Case{0, 0}, {0.001f, 1}, {0.2f, 1}, {0.39f, 2}, {0.41f, 3}, {1, 5}})
        EXPECT_EQ(stars.StarsFor(c.progression), c.stars) << c.progression;

    // Without this the level would sink by 0.01 a second, and 0.41 would fall back below the 0.4
    // boundary while the star is still being watched.
    s.wanted->decaySpeed = 0;
    s.wanted->progression = 0.39f;
    s.Step(1.2);
    ASSERT_EQ(stars.shown(), 2);
    auto visible = [&](int i) { return stars.stars[size_t(i)]->activeSelf(); };
    s.wanted->progression = 0.41f;
    s.Frame();
    EXPECT_TRUE(visible(2)) << "the third star blinks on";
    // Lands in the dark half of a blink. The following 0.8 s bring the total past the end of the
    // blinking.
    s.Step(0.3);
    EXPECT_FALSE(visible(2));
    s.Step(0.8);
    EXPECT_TRUE(visible(2)) << "and stays";
    s.wanted->progression = 0.39f;
    s.Frame();
    // Losing a star runs the same blink the other way round: off first, on again at 0.3 s, and
    // finally off.
    EXPECT_FALSE(visible(2)) << "a lost star blinks off";
    s.Step(0.3);
    EXPECT_TRUE(visible(2));
    s.Step(0.8);
    EXPECT_FALSE(visible(2)) << "and goes";
    EXPECT_TRUE(visible(1));

    // Two stars gained by one report: the one between stays lit while the highest blinks, so the row has no gap.
    s.wanted->progression = 0.19f;
    s.Step(1.2);
    ASSERT_EQ(stars.shown(), 1);
    // From one star to three: 0.44 times five is 2.2, rounded up.
    s.wanted->progression = 0.44f;
    s.Frame();
    EXPECT_TRUE(visible(1)) << "the second star, gained with the third, is lit at once";
    s.Step(0.3);
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    s.Step(0.8);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(visible(i), i < 3) << "star " << i;
}

}  // namespace
}  // namespace OpenWorldZorv
