#include "missions/session/game_manager_zorv.h"

#include <gtest/gtest.h>

#include "common/economy/player_economy_manager.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "missions/support/mission_fixture.h"
#include "services/ads/ads_fixture.h"

namespace {

using missions_test::MissionWorld;
using missions_test::TestObjective;
using namespace OpenWorldZorv;

struct SessionTest : ::testing::Test {
    MissionWorld m;
    std::vector<std::vector<TestObjective*>> objectives{3};
    std::vector<FightMissionPoint*> points;
    GameManagerZorv* session = nullptr;
    FightMissionsHolder* holder = nullptr;

    void Make(int storedLevel, bool autoMissions = false) {
        m.s.world.prefs().SetInt("Fight_LevelKey", storedLevel);
        for (int i = 0; i < 3; ++i)
            points.push_back(&m.Point("Fight" + std::to_string(i), objectives[size_t(i)], 1));
        eng::Object& host = m.s.CreateInactive("Session");
        holder = &m.s.Create("FightHolder", &host).Add<FightMissionsHolder>();
        for (auto* p : points)
            holder->fightPoints.emplace_back(p);
        session = &host.Add<GameManagerZorv>();
        session->MissionsHolders.emplace_back(holder);
        session->isAutoActiveMission = autoMissions;
        session->AutoActiveMissions.emplace_back(holder);
        host.SetActive(true);
        m.s.Frame();
    }
    bool Shown(int i) { return points[size_t(i)]->CheckPoint->activeSelf(); }
    bool Running(int i) { return points[size_t(i)]->missionController->object().activeSelf(); }
};

TEST_F(SessionTest, ThreeSecondsInEachKindSelectsThePointOfItsStoredLevel) {
    Make(2);
    m.s.Step(2.9);
    EXPECT_FALSE(Shown(2));
    m.s.Step(0.2);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(holder->ActivePoint(), points[2]);
    EXPECT_FALSE(m.hud->ObjectiveText->text.empty()) << "a line asking to reach a checkpoint";
}

TEST_F(SessionTest, OnceEveryPointWasPlayedAnyOneIsSelected) {
    Make(3);
    m.s.Step(3.1);
    int shown = int(Shown(0)) + int(Shown(1)) + int(Shown(2));
    EXPECT_EQ(shown, 1);
}

TEST_F(SessionTest, AWonMissionRaisesTheLevelAndPaysTheTierOfItsTime) {
    Make(0);
    m.hud->ResultPanel->rewardTiers.resize(2);
    m.hud->ResultPanel->rewardTiers[0] = {60, 200, {}, {}};
    m.hud->ResultPanel->rewardTiers[1] = {120, 150, {}, {}};
    m.s.Step(3.1);
    int cashBefore = PlayerEconomyManager::CurrentCash(m.s.world);
    points[0]->OnStartMission();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Running(0));
    EXPECT_TRUE(session->isInMission);
    EXPECT_TRUE(m.timer->timerRunning());
    m.s.Step(70);
    objectives[0][0]->CompleteObjective();
    EXPECT_FALSE(m.timer->timerRunning());
    EXPECT_FALSE(session->isInMission);
    EXPECT_EQ(m.s.world.prefs().GetInt("Fight_LevelKey"), 1);
    m.s.Step(0.9);
    EXPECT_FALSE(m.result->object().activeSelf());
    m.s.Step(0.2);
    EXPECT_TRUE(m.result->object().activeSelf());
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(m.s.world), cashBefore + 150) << "71 s is in the 120 s tier";
    EXPECT_EQ(m.hud->CashText->text, std::to_string(cashBefore + 150) + "S");
}

TEST_F(SessionTest, TheBannerNamesTheFirstStepAsSoonAsTheMissionStarts) {
    Make(0);
    m.s.Step(3.1);
    points[0]->missionController->missionObjectives[0].title = "Take the car";
    points[0]->OnStartMission();
    m.s.Step(0.1);
    EXPECT_EQ(objectives[0][0]->starts, 0) << "still inside the start delay";
    EXPECT_EQ(m.hud->ObjectiveText->text, "Take the car");
}

TEST_F(SessionTest, AFailureDeselectsEveryPointAndPaysNothing) {
    Make(0);
    m.s.Step(3.1);
    int cashBefore = PlayerEconomyManager::CurrentCash(m.s.world);
    points[0]->OnStartMission();
    m.s.Step(4);
    ASSERT_EQ(objectives[0][0]->starts, 1);
    m.s.Step(200);  // the time limit
    EXPECT_FALSE(Running(0));
    EXPECT_EQ(objectives[0][0]->resets, 1);
    EXPECT_FALSE(session->isInMission);
    EXPECT_TRUE(m.result->object().activeSelf());
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(m.s.world), cashBefore);
    EXPECT_EQ(m.s.world.prefs().GetInt("Fight_LevelKey"), 0);
}

TEST_F(SessionTest, StartingAnAlreadyWonPointPlaysItsMissionAgain) {
    Make(0);
    m.s.Step(3.1);
    points[0]->OnStartMission();
    m.s.Step(4);
    objectives[0][0]->CompleteObjective();
    m.s.Step(2);
    // The countdown may start the same point again; its mission must run, not just the timer.
    points[0]->OnStartMission();
    m.s.Step(4);
    EXPECT_EQ(objectives[0][0]->starts, 2);
    EXPECT_TRUE(session->isInMission);
}

TEST_F(SessionTest, TheCountdownStartsAMissionAfterIdlingAndStandsStillDuringIt) {
    Make(0, true);
    m.s.Step(59.9);
    EXPECT_FALSE(session->isInMission);
    m.s.Step(0.2);
    EXPECT_TRUE(session->isInMission);
    float left = session->AutoMissionTimeRemaining();
    m.s.Step(10);
    EXPECT_EQ(session->AutoMissionTimeRemaining(), left);
}

TEST_F(SessionTest, LowHealthOffersAReviveUntilOneIsRefused) {
    Make(0);
    auto& hud = *m.hud;
    auto& health = *m.hero->Get<QM_Core::Damagable>();
    auto hurtTo = [&](float left) {
        health.TakeDamage(health.CurrentHealth() - left, QM_Core::HitType::Any, nullptr);
        m.s.Step(1.2);
    };
    hurtTo(50);
    EXPECT_FALSE(hud.LowHealthPanel->activeSelf());
    hurtTo(25);
    EXPECT_TRUE(hud.LowHealthPanel->activeSelf());
    EXPECT_EQ(m.s.world.time().timeScale, GameUiManagerZorv::kPausedTimeScale);
    hud.WatchVideoToIncreaseHealth();  // no ads here: granted at once
    EXPECT_EQ(m.s.world.time().timeScale, 1);
    EXPECT_EQ(health.CurrentHealth(), 100) << "clamped to the maximum";
    EXPECT_FALSE(hud.LowHealthPanel->activeSelf());

    hurtTo(20);
    EXPECT_TRUE(hud.LowHealthPanel->activeSelf()) << "offered again after a revive";
    hud.CancelRevive();
    EXPECT_EQ(m.s.world.time().timeScale, 1);
    health.UpdateHealth(100);
    hurtTo(20);
    EXPECT_FALSE(hud.LowHealthPanel->activeSelf()) << "never again once refused";
}

TEST_F(SessionTest, DeathShowsTheDiedPanelWithoutTheReviveOrAFailure) {
    Make(0);
    auto& health = *m.hero->Get<QM_Core::Damagable>();
    health.TakeDamage(100, QM_Core::HitType::Any, nullptr);
    m.s.Step(1.0);  // the bar drains in 1 s
    EXPECT_FALSE(m.hud->PlayerDiedPanel->activeSelf());
    m.s.Step(1.6);
    EXPECT_TRUE(m.hud->PlayerDiedPanel->activeSelf());
    EXPECT_FALSE(m.hud->LowHealthPanel->activeSelf());
    EXPECT_FALSE(m.result->object().activeSelf());
}

/// Only the hold on the hero's systems matters to the pause.
class HeldHero : public eng::Component, public QM_Core::ICharacter {
public:
    bool held = false;
    float Gravity() const override { return -9.81f; }
    eng::Animator* Animator() const override { return nullptr; }
    void SetAnimator(eng::Animator*) override {}
    bool UseRootMotion() const override { return false; }
    void SetUseRootMotion(bool) override {}
    eng::Vec3 MoveDir() const override { return eng::Vec3(0); }
    bool IsGrounded() const override { return true; }
    bool PreventAllSystems() const override { return held; }
    void SetPreventAllSystems(bool value) override { held = value; }
    bool WaitToStartSystem() const override { return false; }
    void SetWaitToStartSystem(bool) override {}
    void OnStartSystem(QM_Core::SystemBase&, bool) override {}
    void OnEndSystem(QM_Core::SystemBase&) override {}
};

// The pause holds the hero, his item switching and his HUD buttons, and gives back only the holds it took: one an
// action (or a power-up) set before it stays theirs, and a hero who died while paused keeps his death's.
TEST_F(SessionTest, ThePauseHoldsTheHeroAndGivesBackOnlyWhatItTook) {
    Make(0);
    auto& hud = *m.hud;
    auto& character = m.hero->Add<HeldHero>();
    auto& equipper = m.hero->Add<QM_ThirdPerson::ItemEquipper>();
    auto& controls = m.s.Create("Controls").Add<eng::UiGroup>();
    hud.HeroControl = &controls;
    struct Case {
        const char* what;
        bool systemsBefore, itemsBefore, controlsBefore, diesWhilePaused;
        bool systemsAfter, itemsAfter, controlsAfter;
    };
    for (const Case& c : {
             Case{"a free hero", false, false, true, false, false, false, true},
             Case{"in an action", true, true, true, false, true, true, true},
             Case{"in a power-up", false, false, false, false, false, false, false},
             Case{"dead while paused", false, false, true, true, true, true, true},
         }) {
        SCOPED_TRACE(c.what);
        character.held = c.systemsBefore;
        equipper.PreventItemSwitching = c.itemsBefore;
        controls.interactable = c.controlsBefore;
        hud.GamePause();
        EXPECT_TRUE(character.held);
        EXPECT_TRUE(equipper.PreventItemSwitching);
        EXPECT_FALSE(controls.interactable);
        if (c.diesWhilePaused) m.hero->Get<QM_Core::Damagable>()->UpdateHealth(-1000);
        hud.GameResume();
        EXPECT_EQ(m.s.world.time().timeScale, 1);
        EXPECT_EQ(character.held, c.systemsAfter);
        EXPECT_EQ(equipper.PreventItemSwitching, c.itemsAfter);
        EXPECT_EQ(controls.interactable, c.controlsAfter);
        m.hero->Get<QM_Core::Damagable>()->UpdateHealth(1000);
    }
}

struct EmptyGun : eng::Component, IRewardedAmmo {
    int refills = 0;
    void GiveRewardedAmmo() override { ++refills; }
};

// Every video reward of the game comes through the facade's reward path, the second network's interstitial, and is
// granted when it is dismissed; the ammo refill is no exception.
TEST(HudRewardsTest, TheAmmoRefillIsTheRewardPathsVideoAndComesWithItsDismissal) {
    ads_test::AdsFixture a;
    a.Start();
    a.s.world.prefs().SetInt(GameUiManagerZorv::kInfoPanelKey, 1);
    eng::Object& ui = a.s.Create("Hud");
    auto& hud = ui.Add<GameUiManagerZorv>();
    hud.AmmoOutPanel = &a.s.CreateInactive("AmmoOut", &ui);
    hud.GetAmmoBtn = &a.s.Create("Watch", &ui).Add<eng::UiButton>();
    auto& gun = a.s.Create("Gun").Add<EmptyGun>();
    a.s.Frame();

    hud.ShowAmmoOutPanel(&gun);
    EXPECT_TRUE(hud.AmmoOutPanel->activeSelf());
    EXPECT_EQ(a.s.world.time().timeScale, GameUiManagerZorv::kPausedTimeScale);
    hud.GetAmmoBtn->OnClick.Raise();
    a.s.Frames(3);
    ASSERT_TRUE(a.net->showingFullScreen());
    EXPECT_EQ(a.net->showingUnit(), a.interUnit());
    EXPECT_EQ(gun.refills, 0) << "nothing before the video is over";
    a.Dismiss();
    EXPECT_EQ(gun.refills, 1);
    EXPECT_FALSE(hud.AmmoOutPanel->activeSelf());
    EXPECT_EQ(a.s.world.time().timeScale, 1);
}

}  // namespace

namespace {

TEST(MissionResultPanelTest, PaysTheFirstTierTheTimeBeatsAndShowsZerosOnFailure) {
    using namespace OpenWorldZorv;
    struct Case {
        bool success;
        float seconds;
        int paid;         ///< Cash, 0 for none.
        int highlighted;  ///< Tier index after sorting, -1 for none.
        const char* label0;
    };
    for (Case c : {Case{true, 90, 150, 1, "200"}, Case{true, 120, 100, 2, "200"}, Case{true, 200, 0, -1, "200"},
                   Case{true, 10, 200, 0, "200"}, Case{false, 10, 0, -1, "0"}}) {
        eng::test::SceneFixture s;
        auto& panel = s.Create("Result").Add<MissionResultPanel>();
        // Listed out of order: sorted before the search.
        for (auto [threshold, amount] : {std::pair{180, 100}, std::pair{60, 200}, std::pair{120, 150}}) {
            RewardTier tier;
            tier.TimeThresholdSeconds = float(threshold);
            tier.RewardAmount = amount;
            tier.RewardLabel = &s.Create("Label").Add<eng::UiText>();
            tier.Highlighter = &s.Create("Highlight");
            panel.rewardTiers.push_back(std::move(tier));
        }
        panel.ShowMissionResult(c.success, c.seconds);
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), c.paid);
        EXPECT_EQ(panel.rewardTiers[0].RewardLabel->text, c.label0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel.rewardTiers[size_t(i)].Highlighter->activeSelf(), i == c.highlighted);
    }
}

}  // namespace
