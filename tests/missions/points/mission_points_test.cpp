#include <gtest/gtest.h>

#include "core/player/player_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/world_text.h"
#include "engine/ui/ui_button.h"
#include "missions/objectives/open_world_point.h"
#include "missions/points/antena_mission_point.h"
#include "missions/points/big_krovel_mission_point.h"
#include "missions/points/find_cat_mission_point.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/arena_mission_ui_manager.h"
#include "missions/support/mission_fixture.h"
#include "services/ui/sprite_filler.h"

namespace {

using namespace OpenWorldZorv;

struct MissionPointsTest : ::testing::Test {
    missions_test::MissionWorld m;
    eng::Collider* heroCollider = nullptr;
    eng::Collider* strangerCollider = nullptr;

    MissionPointsTest() {
        m.hero->Add<QM_Core::PlayerController>();
        heroCollider = &m.s.Create("Feet", m.hero).Add<eng::SphereCollider>();
        strangerCollider = &m.s.Create("Stranger").Add<eng::SphereCollider>();
    }
};

TEST_F(MissionPointsTest, TheAntennaStartsOnlyByItsButtonWhichWalkingInOffersAndWalkingOutTakesAway) {
    auto& button = m.s.Create("Activate").Add<eng::UiButton>();
    button.object().SetActive(false);
    m.hud->ActivateAntenaBtn = &button;
    std::vector<missions_test::TestObjective*> objectives;
    eng::Object& host = m.s.Create("Mast");
    auto& mast = host.Add<AntenaMissionPoint>();
    mast.missionController = &m.Mission(objectives, 1, "MastMission", &host);
    mast.ProcessingText = &m.s.Create("Sign", &host).Add<eng::WorldText>();
    eng::Object& bar = m.s.Create("Bar", &host);
    auto& filler = host.Add<SpriteFiller>();
    filler.filler = &bar.transform();
    mast.filler = &filler;
    m.s.Frame();
    mast.OnSelectMission();
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0);

    mast.OnTriggerEnter(*strangerCollider);
    EXPECT_FALSE(button.object().activeSelf());
    for (int visit = 0; visit < 2; ++visit) {
        mast.OnTriggerEnter(*heroCollider);
        EXPECT_TRUE(button.object().activeSelf());
        EXPECT_EQ(button.OnClick.Count(), 1u);
        mast.OnTriggerExit(*heroCollider);
        EXPECT_FALSE(button.object().activeSelf());
    }
    EXPECT_FALSE(mast.missionController->object().activeSelf()) << "walking in alone starts nothing";

    mast.OnTriggerEnter(*heroCollider);
    button.OnClick.Raise();
    EXPECT_TRUE(mast.missionController->object().activeSelf());
    EXPECT_FALSE(button.object().activeSelf());
    m.s.Step(1.1);
    EXPECT_EQ(mast.ProcessingText->text, "Processing..");
    EXPECT_NEAR(bar.transform().localScale().x, 1.1f / 60, 0.01f);
    m.s.Step(60);
    EXPECT_EQ(mast.ProcessingText->text, "Activated!");
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 1);

    mast.OnDe_SelectMission();
    EXPECT_EQ(mast.ProcessingText->text, "Processing");
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0);
}

TEST_F(MissionPointsTest, TheArenaGateLetsInFreeOnceThenOffersItsButtonAndNeverLetsInADriver) {
    auto& manager = m.s.Create("Missions").Add<GameManagerZorv>();
    eng::Object& uiObject = m.s.Create("ArenaUi");
    auto& ui = uiObject.Add<ArenaMissionUiManager>();
    ui.EnterArenaBtn = &m.s.Create("Enter", &uiObject).Add<eng::UiButton>();
    ui.EnterArenaBtn->object().SetActive(false);
    std::vector<missions_test::TestObjective*> objectives;
    eng::Object& host = m.s.Create("Gate");
    auto& gate = host.Add<BigKrovelMissionPoint>();
    gate.CheckPoint = &m.s.Create("Marker", &host);
    gate.missionController = &m.Mission(objectives, 1, "ArenaMission", &host);
    m.s.Frame();
    int starts = 0;
    const uint64_t counting = GameManagerZorv::OnMissionStartEvent.Add([&starts](MissionControllerZorv*) { ++starts; });
    gate.OnSelectMission();

    m.players->vehicle = &m.s.Create("Car");
    gate.OnStartMission();
    EXPECT_FALSE(gate.missionController->object().activeSelf()) << "not from a vehicle";
    m.players->vehicle = nullptr;

    gate.OnTriggerEnter(*heroCollider);
    EXPECT_EQ(m.s.world.prefs().GetInt(BigKrovelMissionPoint::kFirstTimeKey), 1);
    EXPECT_TRUE(gate.missionController->object().activeSelf()) << "the first visit is free";
    EXPECT_FALSE(m.hero->activeSelf()) << "the arena takes the hero from the street";
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(m.timer->timerRunning()) << "each wave keeps its own countdown";
    EXPECT_TRUE(manager.isInArena);

    m.hero->SetActive(true);
    gate.OnSelectMission();
    for (int visit = 0; visit < 2; ++visit) {
        gate.OnTriggerEnter(*heroCollider);
        EXPECT_FALSE(gate.missionController->object().activeSelf());
        EXPECT_TRUE(ui.EnterArenaBtn->object().activeSelf());
        EXPECT_EQ(ui.EnterArenaBtn->OnClick.Count(), 1u);
        gate.OnTriggerExit(*heroCollider);
        EXPECT_FALSE(ui.EnterArenaBtn->object().activeSelf());
    }
    gate.OnTriggerEnter(*heroCollider);
    ui.EnterArenaBtn->OnClick.Raise();
    EXPECT_TRUE(gate.missionController->object().activeSelf()) << "without adverts the button lets in at once";
    GameManagerZorv::OnMissionStartEvent.Remove(counting);
}

TEST_F(MissionPointsTest, TheCatPointPlacesACustomerWhileSelectedAndSendsThemAwayAfter) {
    m.s.AddContent("missions/Owner", R"({"name": "Owner", "components": {"CatMissionCustomer": {"Name": "Mira"}}})");
    m.s.AddContent("missions/Cats", R"({"type": "FindCatMissionDataConfig", "Customers": ["missions/Owner"]})");
    eng::Object& host = m.s.Create("CatPoint");
    auto& point = host.Add<FindCatMissionPoint>();
    eng::Object& spawn = m.s.Create("Spawn", &host);
    spawn.transform().SetPosition(eng::Vec3(3, 0, 4));
    point.CharacterSpawnPoint = &spawn.transform();
    point.dataConfig = m.s.Content().Load<FindCatMissionDataConfig>("missions/Cats");
    ASSERT_NE(point.dataConfig, nullptr);
    m.s.Frame();
    EXPECT_FALSE(spawn.activeSelf()) << "every point begins deselected";

    point.OnSelectMission();
    ASSERT_NE(point.currentCustomer(), nullptr);
    EXPECT_EQ(point.currentCustomer()->Name, "Mira");
    EXPECT_EQ(point.currentCustomer()->transform().position(), eng::Vec3(3, 0, 4));
    eng::Ref<CatMissionCustomer> first(point.currentCustomer());
    point.OnDe_SelectMission();
    m.s.Frame();
    EXPECT_FALSE(first);
    point.OnSelectMission();
    EXPECT_NE(point.currentCustomer(), nullptr);
}

// Switching a start trigger off reports no exit, so a button offered to the hero standing in it must go with the
// point: the antenna's would stay up dead, the arena's would still let him in during another mission.
TEST_F(MissionPointsTest, ADeselectedPointTakesBackTheButtonItOfferedTheHeroStandingThere) {
    auto& activate = m.s.Create("Activate").Add<eng::UiButton>();
    m.hud->ActivateAntenaBtn = &activate;
    eng::Object& uiObject = m.s.Create("ArenaUi");
    auto& ui = uiObject.Add<ArenaMissionUiManager>();
    ui.EnterArenaBtn = &m.s.Create("Enter", &uiObject).Add<eng::UiButton>();
    m.s.world.prefs().SetInt(BigKrovelMissionPoint::kFirstTimeKey, 1);
    std::vector<missions_test::TestObjective*> objectives;
    auto& mast = m.s.Create("Mast").Add<AntenaMissionPoint>();
    mast.missionController = &m.Mission(objectives, 1, "MastMission", &mast.object());
    auto& gate = m.s.Create("Gate").Add<BigKrovelMissionPoint>();
    gate.missionController = &m.Mission(objectives, 1, "ArenaMission", &gate.object());
    m.s.Frame();

    struct Case {
        BaseMissionPoint* point;
        eng::UiButton* button;
    };
    for (Case c : {Case{&mast, &activate}, Case{&gate, ui.EnterArenaBtn.Get()}}) {
        SCOPED_TRACE(c.point->object().name());
        c.point->OnSelectMission();
        c.point->OnTriggerEnter(*heroCollider);
        ASSERT_TRUE(c.button->object().activeSelf());
        c.point->OnDe_SelectMission();
        EXPECT_FALSE(c.button->object().activeSelf());
        EXPECT_EQ(c.button->OnClick.Count(), 0u);
        EXPECT_FALSE(c.point->missionController->object().activeSelf());
    }
}

TEST_F(MissionPointsTest, AnOpenWorldPointTellsOfTheHeroOnFootAlone) {
    auto& place = m.s.Create("Place").Add<OpenWorldPoint>();
    int told = 0;
    place.OnPlayerTrigger.Add([&told] { ++told; });
    place.OnTriggerEnter(*strangerCollider);
    EXPECT_EQ(told, 0);
    place.OnTriggerEnter(*heroCollider);
    EXPECT_EQ(told, 1);
}

TEST_F(MissionPointsTest, AGrenadeEventThrowsOneToFiveAndNotAgainWithinItsCooldown) {
    m.s.world.AddModule(std::make_unique<eng::Physics>());
    m.s.AddContent("weapons/TestGrenade",
                   R"({"name": "Grenade", "components": {"RigidBody": {}, "SphereCollider": {"radius": 0.1}}})");
    eng::Object& thug = m.s.Create("Thug");
    auto& thrower = thug.Add<ThrowGrenadeEvent>();
    thrower.GrenadeTemplate = "weapons/TestGrenade";
    thrower.Owner = &thug.transform();
    thrower.ThrowPoint = &m.s.Create("Hand", &thug).transform();
    auto count = [&] {
        std::vector<eng::RigidBody*> bodies;
        m.s.world.FindComponents(bodies);
        return int(bodies.size());
    };
    thrower.ThrowGrenade();
    int first = count();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 5);
    m.s.Step(0.3);
    thrower.ThrowGrenade();
    EXPECT_EQ(count(), first);
    m.s.Step(0.3);
    thrower.ThrowGrenade();
    EXPECT_GT(count(), first);
}

}  // namespace
