/*
 * Checks the helicopter's fuel with its pickups, and the radar that shows marked things around the
 * player. Both halves build a small HUD by hand and let the components run for a moment before
 * reading texts, gauges and icons. Fuel changes either by a direct call or by a tagged body
 * entering a pickup's trigger. Things reach the radar through a component of their own or by a
 * direct call, and each gets an icon that can be looked up by its object.
 */
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "helicopter_rig.h"
#include "vehicles/helicopter/collactable_script.h"
#include "vehicles/helicopter/game_canvas.h"
#include "vehicles/helicopter/gasoline.h"
#include "vehicles/helicopter/radar_item.h"
#include "vehicles/helicopter/radar_system.h"

namespace vehicles::test {
namespace {

using eng::Object;
using Skarn::CollactableScript;
using Skarn::CollactableType;
using Skarn::Gasoline;
using Skarn::RadarSystem;
using Skarn::RadarTargetType;

// A fuel tank with its HUD. The level text and the gauge are handed to the canvas before the fuel
// component is added, so they are there when it first shows its level.
struct Tank : HeliScene {
    Gasoline* fuel = nullptr;
    eng::UiText* level = nullptr;
    eng::UiSlider* gauge = nullptr;

    Tank() {
        Object& hud = Create("Hud");
        hud.Add<eng::Canvas>();
        auto& canvas = hud.Add<Skarn::GameCanvas>();
        level = &Create("Level", &hud).Add<eng::UiText>();
        gauge = &Create("Gauge", &hud).Add<eng::UiSlider>();
        // With a maximum of 100 the gauge's value reads the same as the fuel, without scaling.
        gauge->maxValue = 100;
        canvas.Text_CurrentFuel.Reset(level);
        canvas.Slider_CurrentFuel.Reset(gauge);
        fuel = &hud.Add<Gasoline>();
        Step(0.1);
    }

    /// A pickup of that kind ahead, for a body to fly into.
    Object& Pickup(CollactableType kind, eng::Vec3 at) {
        Object& can = Create("Can");
        can.transform().SetPosition(at);
        auto& trigger = can.Add<eng::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 2;
        auto& pickup = can.Add<CollactableScript>();
        pickup.collactableType = kind;
        pickup.Amount = 30;
        return can;
    }

    /// A helicopter body, tagged or not, moved into the pickup at `at`.
    void FlyInto(eng::Vec3 at, const char* tag) {
        // The craft starts 10 behind the pickup, outside its radius of 2, and is moved in only
        // after a step. The physics thus sees it enter, and the tag is already set by then.
        Helicopter({at.x, at.y - 1, at.z - 10});
        heli->SetTag(tag);
        // Without this the craft would fall during the steps and might miss the pickup.
        body->useGravity = false;
        Step(0.1);
        heli->transform().SetPosition({at.x, at.y - 1, at.z});
        Step(0.1);
    }
};

TEST(Gasoline, ARefillTopsTheTankUpToItsCapacityAndTheHudShowsTheLevel) {
    Tank s;
    s.fuel->CurrentFuel = 90;
    // 90 + 30 would be 120 and is cut to the capacity of 100.
    s.fuel->Add_Gassoline(30, nullptr);
    EXPECT_FLOAT_EQ(s.fuel->CurrentFuel, 100);
    EXPECT_EQ(s.level->text, "100");
    EXPECT_FLOAT_EQ(s.gauge->value, 100);
    // The level is set below zero directly; the next update has to bring it back to 0 before the
    // HUD shows it.
    s.fuel->CurrentFuel = -4;
    s.Step(0.05);
    EXPECT_FLOAT_EQ(s.fuel->CurrentFuel, 0);
    EXPECT_EQ(s.level->text, "0");
}

TEST(CollactableScript, AFuelCanRefillsTheHelicopterThatFliesIntoItAndIsUsedUp) {
    struct Case {
        CollactableType kind;
        const char* tag;
        float fuelAfter;
        bool canStays;
    };
    // Fuel takes 50 + 30 to 80 and uses up the can. Ammunition is used up as well but leaves the
    // fuel at 50. A body without the helicopter's tag changes nothing, and the can stays.
    for (const Case& c : {Case{CollactableType::Gasoline, "Helicopter", 80, false},
                          Case{CollactableType::AmmoMissile, "Helicopter", 50, false},
                          Case{CollactableType::Gasoline, "Untagged", 50, true}}) {
        Tank s;
        s.fuel->CurrentFuel = 50;
        // The reference turns empty once the can is destroyed, which is how the test tells used up
        // from still there.
        eng::Ref<Object> can(&s.Pickup(c.kind, {0, 20, 0}));
        s.FlyInto({0, 20, 0}, c.tag);
        SCOPED_TRACE(c.tag);
        EXPECT_FLOAT_EQ(s.fuel->CurrentFuel, c.fuelAfter);
        EXPECT_EQ(bool(can), c.canStays);
    }
}

// A radar panel with a player 50 above the ground. That height matters: it lets a test tell
// distance over the ground from distance through the air.
struct Radar : HeliScene {
    RadarSystem* radar = nullptr;
    Object* player = nullptr;

    Radar() {
        Object& hud = Create("Hud");
        hud.Add<eng::Canvas>();
        Object& panel = Create("Panel", &hud);
        panel.Add<eng::UiRect>();
        Object& background = Create("Background", &panel);
        background.Add<eng::UiRect>().size = {100, 100};
        background.Add<eng::UiImage>();
        Object& icons = Create("Icons", &panel);
        icons.Add<eng::UiRect>();
        // Kept inactive because it is the pattern for the icons and not one of them.
        Object& point = CreateInactive("Point", &panel);
        point.Add<eng::UiRect>();
        Create("Icon", &point).Add<eng::UiText>();
        Object& scanner = Create("Scanner", &panel);
        radar = &scanner.Add<RadarSystem>();
        radar->RadarDistance = 100;
        radar->Background.Reset(background.Get<eng::UiImage>());
        radar->RadarPoint.Reset(point.Get<eng::UiRect>());
        radar->Root.Reset(&icons.transform());
        // The order matters: a kind not in this list is shown with the first entry, here "gas".
        radar->radarTypeInfo = {{RadarTargetType::Collactable_Gas, "gas"}, {RadarTargetType::Enemy, "enemy"}};
        player = &Create("Player");
        player->transform().SetPosition({0, 50, 0});
        radar->SetPlayer(&player->transform());
    }

    Object& Tracked(eng::Vec3 at, RadarTargetType kind) {
        Object& thing = Create("Thing");
        thing.transform().SetPosition(at);
        thing.Add<Skarn::RadarItem>().TargetType = kind;
        return thing;
    }
};

TEST(RadarSystem, ThingsWithinAThirdOfItsDistanceShowWhateverTheirHeightAndFartherOnesHide) {
    Radar s;
    // With a distance of 100 the radar shows things up to about 33.3 away over the ground. This
    // one is at 30 and shows, though through the air it is about 58 from the player. The other is
    // at 35 and hides.
    Object& near = s.Tracked({30, 0, 0}, RadarTargetType::Enemy);
    Object& far = s.Tracked({0, 120, 35}, RadarTargetType::Collactable_Gas);
    s.Step(0.1);
    ASSERT_EQ(s.radar->trackedCount(), 2);
    eng::UiRect* nearIcon = s.radar->IconOf(&near);
    eng::UiRect* farIcon = s.radar->IconOf(&far);
    ASSERT_TRUE(nearIcon && farIcon);
    EXPECT_TRUE(nearIcon->object().activeSelf());
    EXPECT_FALSE(farIcon->object().activeSelf());
    // East of a craft heading north is to the right of the radar's middle, and ahead is up.
    EXPECT_GT(nearIcon->anchoredPosition.x, 20);
    EXPECT_NEAR(nearIcon->anchoredPosition.y, 0, 0.5f);
    // The search includes inactive objects, so the text is found whether or not the icon is
    // showing.
    EXPECT_EQ(nearIcon->object().GetInChildren<eng::UiText>(true)->text, "enemy");
    EXPECT_FLOAT_EQ(nearIcon->scale.x, RadarSystem::kIconScale);
}

TEST(RadarSystem, ARadarThatComesUpLateTracksTheThingsMarkedBeforeIt) {
    eng::test::SceneFixture s;
    Object& can = s.Create("Can");
    can.Add<Skarn::RadarItem>().TargetType = RadarTargetType::Collactable_Gas;
    s.Step(0.05);
    // The HUD stays inactive while it is put together, so the radar does not start until it is
    // switched on below, after the can was marked and had time to look for a radar.
    Object& hud = s.CreateInactive("Hud");
    Object& point = s.CreateInactive("Point", &hud);
    point.Add<eng::UiRect>();
    auto& radar = s.Create("Scanner", &hud).Add<RadarSystem>();
    radar.RadarPoint.Reset(point.Get<eng::UiRect>());
    hud.SetActive(true);
    s.Step(0.05);
    EXPECT_EQ(radar.trackedCount(), 1);
    EXPECT_NE(radar.IconOf(&can), nullptr);
}

TEST(RadarSystem, AThingIsTrackedOnceAndAnUnknownKindTakesTheFirstIcon) {
    Radar s;
    Object& rock = s.Tracked({10, 0, 0}, RadarTargetType::Rock);
    s.Step(0.05);
    // The rock's own component has already reported it, so this second call must not add another
    // entry. One removal is then enough to bring the count to 0.
    s.radar->AddTarget(&rock, RadarTargetType::Rock);
    EXPECT_EQ(s.radar->trackedCount(), 1);
    EXPECT_EQ(s.radar->IconOf(&rock)->object().GetInChildren<eng::UiText>(true)->text, "gas");
    s.radar->RemoveTarget(&rock);
    EXPECT_EQ(s.radar->trackedCount(), 0);
}

}  // namespace
}  // namespace vehicles::test
