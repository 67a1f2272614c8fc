/*
 * Plays a delivery round of three stops together with its panel, which owns the countdown, the
 * icons, the delivery counter and the hero's bag. Initialising the round places a customer and a
 * glow at each stop, starting it arms the triggers, and an arrival is counted a fifth of a second
 * later. The panel is started separately from the round. The tests raise arrivals and mission
 * events by hand and enclose each delay between two time steps.
 */
#include "missions/objectives/pizza_delivery_objective.h"

#include <gtest/gtest.h>

#include "missions/objectives/player_trigger.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/points/player_delivery_bag.h"
#include "missions/session/pizza_delivery_ui_manager.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;

struct PizzaDeliveryTest : ::testing::Test {
    missions_test::MissionWorld m;
    DeliveryMissionsDataConfig config;
    PizzaDeliveryObjective* round = nullptr;
    PizzaDeliveryUIManager* panel = nullptr;
    eng::UiText* count = nullptr;
    eng::Object *popUp = nullptr, *bag = nullptr;
    std::vector<eng::Object*> icons;
    std::vector<PlayerTrigger*> triggers;
    int completions = 0;

    PizzaDeliveryTest() {
        // "HotDog" names the child object "Food", which starts hidden; serving the customer shows
        // it, and the test reads that flag.
        m.s.AddContent("food/Customer", R"({"name": "Customer", "components": {
            "DeliveryMission_Customer": {"HotDog": "Food"}}, "children": [{"name": "Food", "active": false}]})");
        m.s.AddContent("food/Glow", R"({"name": "Glow"})");
        // With a single entry in each list there is no doubt which template a stop receives.
        config.Customers = {"food/Customer"};
        config.CheckPointParticles = {"food/Glow"};

        bag = &m.s.Create("Bag", m.hero);
        bag->Add<PlayerDeliveryBag>();
        bag->SetActive(false);

        eng::Object& ui = m.s.Create("DeliveryUi");
        panel = &ui.Add<PizzaDeliveryUIManager>();
        eng::Object& box = m.s.Create("Box", &ui);
        panel->deliveryUIPanel = &box;
        panel->HotDogIconParent = &m.s.Create("Icons", &ui);
        count = &m.s.Create("Count", &box).Add<eng::UiText>();
        panel->deliveryCountText = count;
        popUp = &m.s.Create("PopUp", &ui);
        popUp->SetActive(false);
        panel->OrderDeliveredPopUp = popUp;
        // One icon for each of the three stops, so the number shown can be compared with the
        // deliveries.
        for (int i = 0; i < 3; ++i) {
            icons.push_back(&m.s.Create("Icon", panel->HotDogIconParent.Get()));
            panel->HotDogIcons.emplace_back(icons.back());
        }

        eng::Object& host = m.s.Create("Round");
        round = &host.Add<PizzaDeliveryObjective>();
        round->DeliveryMissionConfig = &config;
        for (int i = 0; i < 3; ++i) {
            eng::Object& stop = m.s.Create("Stop" + std::to_string(i), &host);
            stop.transform().SetPosition(eng::Vec3(10.0f * float(i), 0, 5));
            triggers.push_back(&stop.Add<PlayerTrigger>());
            DeliveryPoint point;
            point.trigger = triggers.back();
            point.spawnPoint = &stop.transform();
            // The glow is raised by this offset from the stop, so the second one is expected at
            // (10, 0.1, 5), while its customer stands at (10, 0, 5).
            point.particleOffset = eng::Vec3(0, 0.1f, 0);
            round->deliveryPoints.push_back(point);
        }
        round->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
        m.s.Frame();
    }
    std::string Line() {
        // Reading the line costs 1.6 s of game time, which matters where a test measures a delay
        // afterwards.
        m.s.Step(1.6);  // typed out
        return m.hud->ObjectiveText->text;
    }
    void Arrive(int i) { triggers[size_t(i)]->OnPlayerEntered.Raise(m.hero); }
    int IconsShown() {
        int shown = 0;
        for (auto* icon : icons)
            shown += icon->activeSelf();
        return shown;
    }
};

TEST_F(PizzaDeliveryTest, EachCustomerIsServedOnceAndTheRoundCompletesAFifthOfASecondAfterTheLast) {
    // 200 s is far longer than the test runs, so the countdown cannot end the round in between.
    panel->MissionStart(200);
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_TRUE(panel->deliveryUIPanel->activeSelf());
    round->InitializeObjective();
    ASSERT_NE(round->deliveryPoints[1].customer.Get(), nullptr);
    EXPECT_EQ(round->deliveryPoints[1].customer->transform().position(), eng::Vec3(10, 0, 5));
    EXPECT_EQ(round->deliveryPoints[1].spawnedParticle->transform().position(), eng::Vec3(10, 0.1f, 5));
    Arrive(0);
    EXPECT_FALSE(round->deliveryPoints[0].isCompleted) << "nothing is armed before the step starts";

    round->StartObjective();
    EXPECT_EQ(Line(), "Deliver Pizza 0/3");
    // Taken before the delivery, because the glow is destroyed by it and only a Ref can show that
    // afterwards.
    eng::Ref<eng::Object> glow(round->deliveryPoints[1].spawnedParticle.Get());
    DeliveryMission_Customer* second = round->deliveryPoints[1].customer.Get();
    Arrive(1);
    Arrive(1);
    EXPECT_TRUE(second->HotDog->activeSelf()) << "the customer takes the food at once";
    // 0.15 s and then 0.25 s enclose the 0.2 s between the arrival and the count.
    m.s.Step(0.15);
    EXPECT_EQ(round->completedCount(), 0);
    m.s.Step(0.1);
    EXPECT_EQ(round->completedCount(), 1) << "a second entry delivers nothing";
    EXPECT_FALSE(glow);
    EXPECT_EQ(count->text, "Deliveries: 1/3");
    EXPECT_EQ(IconsShown(), 1);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(Line(), "Deliver Pizza 1/3");

    // Both arrivals fall in the same moment, so each stop must keep its own pending delivery; if
    // one replaced the other, the round would end at 2 of 3.
    Arrive(0);
    Arrive(2);
    m.s.Step(0.15);
    EXPECT_EQ(completions, 0);
    m.s.Step(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(count->text, "Deliveries: 3/3");
    EXPECT_EQ(IconsShown(), 3);
    EXPECT_EQ(Line(), "Deliver Pizza 3/3");
    eng::Ref<DeliveryMission_Customer> customer(second);
    // Line() has already used 1.6 s, so the customers are checked about 4.6 s after completion and
    // again about 6.6 s after it.
    m.s.Step(3);
    EXPECT_TRUE(customer) << "the customers stay a while to eat";
    m.s.Step(2);
    EXPECT_FALSE(customer);
}

TEST_F(PizzaDeliveryTest, AResetSendsTheCustomersAwayAndDisarmsEveryStop) {
    round->InitializeObjective();
    round->StartObjective();
    eng::Ref<DeliveryMission_Customer> customer(round->deliveryPoints[0].customer.Get());
    eng::Ref<eng::Object> glow(round->deliveryPoints[0].spawnedParticle.Get());
    round->ResetObjectives();
    m.s.Frame();
    EXPECT_FALSE(customer);
    EXPECT_FALSE(glow);
    Arrive(0);
    // Longer than the 0.2 s delivery delay, so an arrival that was still accepted would be counted
    // by now.
    m.s.Step(0.3);
    EXPECT_EQ(round->completedCount(), 0);
}

TEST_F(PizzaDeliveryTest, ThePanelsCountdownFailsTheRoundAndAnyMissionsEndPutsTheBagAway) {
    panel->MissionStart(3);
    m.s.Step(2.9);
    EXPECT_TRUE(panel->timerRunning());
    // 2.9 s and then 3.1 s enclose the end of the 3 s countdown.
    m.s.Step(0.2);
    EXPECT_FALSE(panel->timerRunning());
    EXPECT_FALSE(bag->activeSelf()) << "the failure ends the mission at once";
    EXPECT_FALSE(panel->deliveryUIPanel->activeSelf());
    EXPECT_FALSE(m.result->object().activeSelf());
    // Brings the clock to 5.2 s, past the 2 s that follow the failure at 3 s.
    m.s.Step(2.1);
    EXPECT_TRUE(m.result->object().activeSelf()) << "the failure panel 2 s later";

    panel->useTimer = false;
    // Zero seconds would run out at once if the timer were in use; with it off, the bag must still
    // be out half a second later.
    panel->MissionStart(0);
    m.s.Step(0.5);
    EXPECT_FALSE(panel->timerRunning());
    EXPECT_TRUE(bag->activeSelf());
    // The event carries no controller, so the panel has to clear up whichever mission has ended.
    GameManagerZorv::OnMissionEndEvent.Raise(nullptr);
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_FALSE(panel->HotDogIconParent->activeSelf());
}

}  // namespace
