/*
 * Tests the quick-switch wheel by pressing keys and stepping frames on a small hero rig. Opening
 * the wheel slows the world and takes hold of the character; the stick or a click picks a segment,
 * and closing hands the choice to the equipper and restores the speed. The equipper works back on
 * the wheel too, since taking or dropping an item changes its list and rebuilds its segments. The
 * rig must be started before a test uses the wheel, and settings read at start-up must be changed
 * before that.
 */
#include "core/ui/quick_switch_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/items/equip_settings.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_input_manager.h"
#include "core/ui/quick_switch_button.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::Key;
using QM_ThirdPerson::EquippableItem;

/// Only the hold on the character's systems matters to the wheel.
class HeldCharacter : public eng::Component, public ICharacter {
public:
    // Set through SetPreventAllSystems; the tests read it to see that the hold is taken on opening
    // and let go on closing.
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
    void OnStartSystem(SystemBase&, bool) override {}
    void OnEndSystem(SystemBase&) override {}
};

/// A hero with an equipper and the wheel over four items; the wheel's root is 560 units wide.
struct Wheel : eng::test::SceneFixture {
    // Owns the items, while the wheel's list and the tests use plain pointers to them. Holding
    // them by unique_ptr keeps those addresses valid as the vector grows.
    std::vector<std::unique_ptr<EquippableItem>> owned;
    std::vector<EquippableItem*> items;
    eng::Object* hero = nullptr;
    eng::UiRect* root = nullptr;
    HeldCharacter* character = nullptr;
    QM_ThirdPerson::ItemEquipper* equipper = nullptr;
    QuickSwitchHandler* wheel = nullptr;
    QM_ThirdPerson::EquipSettings* settings = nullptr;

    // An item past the end of slots takes its own index as its slot, so by default no two items
    // share one; {2, 2, 5} puts the first two in the same slot.
    explicit Wheel(int count = 4, std::vector<int> slots = {}) {
        AddContent("test/Thing", R"({"name": "Thing"})");
        // The button names its background by a relative path, so the nesting matters: the
        // highlight test expects that path to lead to the wedge's own image.
        AddContent("test/Segment", R"({"name": "Segment", "components": {"UiRect": {}, "UiImage": {}},
            "children": [{"name": "Button", "components": {"UiRect": {}, "UiImage": {}, "UiButton": {},
                    "QuickSwitchButton": {"backgroundImage": "..", "highlightedBackground": [1, 0, 0, 0.5]}},
                "children": [{"name": "Icon", "components": {"UiRect": {}, "UiText": {}}}]}]})");
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<EquippableItem>();
            item->name = "Item" + std::to_string(i);
            item->icon = "icon" + std::to_string(i);
            item->modelPrefab = "test/Thing";
            item->equipmentSlotIndex = i < int(slots.size()) ? slots[i] : i;
            items.push_back(item.get());
            owned.push_back(std::move(item));
        }
        // The two axes make a stick out of four keys: W with A, for instance, points up and to the
        // left.
        world.input().Bind(eng::AxisBinding{.name = "Horizontal", .positive = eng::Key::D, .negative = eng::Key::A});
        world.input().Bind(eng::AxisBinding{.name = "Vertical", .positive = eng::Key::W, .negative = eng::Key::S});
        settings = &Create("Settings").Add<QM_ThirdPerson::EquipSettings>();
        root = &Create("Wheel").Add<eng::UiRect>();
        root->size = eng::Vec2(560);
        // Built inactive so that the components do not start before the wheel's parent, prefab and
        // items are set below. It also gives a test room to change settings between the
        // constructor and Start().
        hero = &CreateInactive("Hero");
        hero->Add<QM_ThirdPerson::LocomotionInputManager>();
        character = &hero->Add<HeldCharacter>();
        equipper = &hero->Add<QM_ThirdPerson::ItemEquipper>();
        wheel = &hero->Add<QuickSwitchHandler>();
        wheel->wheelParent.Reset(root);
        wheel->segmentPrefab = "test/Segment";
        wheel->quickSwitchItems = items;
    }
    void Start() {
        hero->SetActive(true);
        Frame();
    }
    // Runs one frame per change, so a press and its release are seen as two separate events.
    // Inside Wheel this method hides the enum of the same name, which is why the bindings above
    // spell out eng::Key.
    void Key(eng::Key key, bool down) {
        world.input().KeyEvent(key, down);
        Frame();
    }
    /// The item whose segment the stick lit, if any.
    EquippableItem* Hovered() const {
        // Finds the item through its segment's image, since the wheel remembers the lit image and
        // not an index. No match gives null.
        for (const auto& [image, item] : wheel->quickSwitchUIElements)
            if (image.Get() == wheel->currentHoveringButton.Get()) return item;
        return nullptr;
    }
};

TEST(QuickSwitchWheel, OpensSlowedAndGrowsInRealTimeThenGivesEverythingBack) {
    Wheel w;
    w.Start();
    w.Key(Key::CapsLock, true);
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 0.01f);
    EXPECT_TRUE(w.character->held);
    EXPECT_TRUE(w.root->object().activeSelf());
    w.Step(0.15);
    EXPECT_NEAR(w.root->scale.x, 0.6f, 0.05f) << "halfway in 0.15 s of real time, at 1 % speed";
    // Half of 1.2 after 0.15 s means the growth takes 0.3 s; 0.15 + 0.2 s is past its end, so the
    // scale must have stopped at exactly 1.2.
    w.Step(0.2);
    EXPECT_FLOAT_EQ(w.root->scale.x, 1.2f);

    w.Key(Key::CapsLock, false);
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 1);
    EXPECT_FALSE(w.character->held);
    // The root stays active while it shrinks, so the checks wait out the closing before they
    // expect it switched off and back at scale 0.
    w.Step(0.35);
    EXPECT_FALSE(w.root->object().activeSelf());
    EXPECT_FLOAT_EQ(w.root->scale.x, 0);
}

// The wheel has to remember the time scale from before it opened. These cases could make it
// remember 0.01 or 0 instead, and closing would then leave the world slowed or stopped; the
// expected scale afterwards is 1 in all three.
TEST(QuickSwitchWheel, TheSlowedScaleIsNeverTakenForTheOneToRestore) {
    struct Case {
        const char* what;
        float startScale;
        void (*whileOpen)(Wheel&);
    } cases[] = {
        {"a second press while open", 1, [](Wheel& w) { w.wheel->ShowWheel(); }},
        {"the list emptied while open", 1,
         [](Wheel& w) {
             // Loops over the fixture's copy of the list, because removing shrinks the wheel's own
             // vector.
             for (EquippableItem* item : w.items)
                 w.wheel->RemoveQuickSwitchItem(item);
         }},
        {"opened while paused", 0, [](Wheel&) {}},
    };
    for (const Case& c : cases) {
        Wheel w;
        w.Start();
        w.world.time().timeScale = c.startScale;
        w.wheel->ShowWheel();
        c.whileOpen(w);
        w.wheel->CloseWheel();
        EXPECT_FLOAT_EQ(w.world.time().timeScale, 1) << c.what;
        EXPECT_FALSE(w.character->held) << c.what;
        EXPECT_FALSE(w.wheel->uiShowing) << c.what;
    }
}

// Angles run counter-clockwise from the right, segments clockwise from the top. With eight,
// segment i spans 90 - 45(i + 1) to 90 - 45i degrees: 340 is the same as -20 and falls between -45
// and 0, which is segment 2. On a border no segment is picked and the result is -1.
TEST(QuickSwitchWheel, TheStickPicksTheSegmentDrawnUnderIt) {
    struct Case {
        int segments;
        float angle;
        int chosen;
    } cases[] = {
        {8, 80, 0}, {8, 10, 1},  {8, 340, 2}, {8, 280, 3}, {8, 200, 5}, {8, 100, 7},
        {4, 45, 0}, {4, 315, 1}, {4, 225, 2}, {4, 135, 3}, {4, 0, -1},  // 0 lies on the border of two
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickSwitchHandler::ClosestSegment(c.angle, 360.0f / float(c.segments), c.segments), c.chosen)
            << c.segments << " segments at " << c.angle;
}

TEST(QuickSwitchWheel, EachSegmentsButtonSitsOnItsArcWithItsItemsIcon) {
    Wheel w(8);
    w.Start();
    ASSERT_EQ(w.wheel->quickSwitchUIButtons.size(), 8u);
    // These three lie up right, down right and down left, so both signs of x and y are covered.
    for (int i : {0, 2, 5}) {
        auto& [segment, button] = w.wheel->quickSwitchUIButtons[i];
        // The middle of the arc lies half a segment past its start: for i = 0 it is 90 - 22.5 =
        // 67.5 degrees, which puts the button near (99.5, 240.2) on a radius of 260.
        const float mid = (90 - 45 * (float(i) + 0.5f)) * float(M_PI) / 180;
        const eng::Vec2 at = button->Get<eng::UiRect>()->anchoredPosition;
        EXPECT_NEAR(at.x, std::cos(mid) * 260, 0.01f) << i;
        EXPECT_NEAR(at.y, std::sin(mid) * 260, 0.01f) << i;
        EXPECT_EQ(button->GetInChildren<eng::UiText>(true)->text, "<icon=icon" + std::to_string(i) + ">");
        // The segment turns by whole steps of 45 degrees, clockwise being negative, while its
        // button sits at the half step.
        EXPECT_NEAR(segment->Get<eng::UiRect>()->rotation, -45.0f * float(i), 1e-4f);
    }
}

TEST(QuickSwitchWheel, ThePointerLightsTheWedgeOfAButtonButNotTheHeldItemsOne) {
    Wheel w;
    w.Start();
    w.wheel->OnButtonClicked(1);
    // Gives the equip a few frames to run its course before the wheel opens over it.
    w.Frames(3);
    ASSERT_EQ(w.equipper->EquippedItem, w.items[1]);
    w.Key(Key::CapsLock, true);
    auto buttonOf = [&](int i) { return w.wheel->quickSwitchUIButtons[i].second->Get<QuickSwitchButton>(); };
    eng::UiImage* free = w.wheel->quickSwitchUIElements[2].first.Get();
    eng::UiImage* held = w.wheel->quickSwitchUIElements[1].first.Get();
    ASSERT_NE(buttonOf(2), nullptr) << "every button carries its pointer highlight";
    EXPECT_EQ(buttonOf(2)->backgroundImage.Get(), free) << "moved onto the ring, it still lights its own wedge";
    // The starting state matters: the free wedge must be dark and the held one lit, or the enter
    // and exit checks below would prove nothing.
    ASSERT_FALSE(free->enabled());
    ASSERT_TRUE(held->enabled());

    buttonOf(2)->OnPointerEnter({});
    EXPECT_TRUE(free->enabled());
    // Red 1 and green 0 are the prefab's highlightedBackground, which shows that the button itself
    // coloured the wedge.
    EXPECT_FLOAT_EQ(free->color.r, 1);
    EXPECT_FLOAT_EQ(free->color.g, 0);
    buttonOf(2)->OnPointerExit({});
    EXPECT_FALSE(free->enabled());
    buttonOf(1)->OnPointerExit({});
    EXPECT_TRUE(held->enabled()) << "the held item's wedge stays lit";
    EXPECT_EQ(w.Hovered(), nullptr) << "the pointer chooses by clicking, not by hovering";
}

TEST(QuickSwitchWheel, ReleasingTakesTheItemUnderTheStickOrPutsTheHeldOneAway) {
    Wheel w;
    w.Start();
    w.Key(Key::CapsLock, true);
    // W and A together give 135 degrees, inside the last segment's span of 90 to 180.
    w.Key(Key::W, true);
    w.Key(Key::A, true);  // up and to the left: the last of four segments
    EXPECT_EQ(w.Hovered(), w.items[3]);
    w.Key(Key::CapsLock, false);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[3]);

    // W and A are still down, so the reopened wheel points at the segment of the item now held.
    w.Key(Key::CapsLock, true);
    w.Key(Key::CapsLock, false);
    w.Frames(3);
    EXPECT_EQ(w.equipper->EquippedItem, nullptr) << "the held item's segment puts it away";

    // The stick must be let go before the wheel opens again, otherwise the release would choose
    // item 3 once more.
    w.Key(Key::W, false);
    w.Key(Key::A, false);
    w.Key(Key::CapsLock, true);
    w.Key(Key::CapsLock, false);
    w.Frames(3);
    EXPECT_EQ(w.equipper->EquippedItem, nullptr) << "a centred stick only closes";
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 1);
}

TEST(QuickSwitchWheel, CyclingWrapsAndStartsFromTheFirstWhenNothingListedIsHeld) {
    Wheel w(3);
    w.Start();
    // With nothing held the count starts at item 0, so one step forward lands on item 1 and not on
    // item 0.
    w.wheel->CycleQuickSwitch(+1);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[1]);
    // Alpha4 steps forward and Alpha3 steps back. The frames after a release let one change finish
    // before the next key asks for another.
    w.Key(Key::Alpha4, true);
    w.Key(Key::Alpha4, false);
    w.Frames(3);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[2]);
    w.Key(Key::Alpha4, true);
    w.Key(Key::Alpha4, false);
    w.Frames(3);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[0]) << "forward from the last is the first";
    w.Key(Key::Alpha3, true);
    w.Key(Key::Alpha3, false);
    w.Frames(3);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[2]) << "back from the first is the last";
}

TEST(QuickSwitchWheel, KeepingOneItemPerSlotRebuildsTheWheelFromTheShorterList) {
    Wheel w(3, {2, 2, 5});
    // Must be set before Start(), where the list is thinned to one item per slot.
    w.settings->equipItemsBasedOnSlot = true;
    w.Start();
    // Items 0 and 1 share slot 2 and the earlier one stays, which leaves items 0 and 2.
    EXPECT_EQ(w.wheel->quickSwitchItems, (std::vector<EquippableItem*>{w.items[0], w.items[2]}));
    ASSERT_EQ(w.wheel->quickSwitchUIElements.size(), 2u);
    EXPECT_EQ(w.wheel->quickSwitchUIElements[1].second, w.items[2]);
    // Index 1 counts in the shortened list; looked up in the original one it would give item 1,
    // which has no segment.
    w.wheel->OnButtonClicked(1);
    EXPECT_EQ(w.equipper->EquippedItem, w.items[2]) << "the second button takes the item it shows";
}

TEST(QuickSwitchWheel, TheListFollowsWhatTheHandsTakeAndLose) {
    Wheel w(2);
    w.Start();
    // Declared after the rig, so it is destroyed first. The drop below takes it off the wheel's
    // list before that happens.
    EquippableItem extra;
    extra.name = "Extra";
    extra.modelPrefab = "test/Thing";
    w.equipper->EquipItem(&extra, false);
    EXPECT_EQ(w.wheel->quickSwitchItems.back(), &extra);
    EXPECT_EQ(w.wheel->quickSwitchUIElements.size(), 3u);
    // The new item went to the end of the list, so its wedge is the third, at index 2.
    EXPECT_EQ(w.wheel->GetEquippedItemImage(), w.wheel->quickSwitchUIElements[2].first.Get());
    w.equipper->DropItem(nullptr, true);
    EXPECT_EQ(w.wheel->quickSwitchItems.size(), 2u);
    // Runs the rebuilt wheel on for a few frames after the item has left it.
    w.Frames(3);
}

}  // namespace
}  // namespace QM_Core
