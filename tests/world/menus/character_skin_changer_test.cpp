/*
 * Checks how a rig puts on skins by switching child objects on and off, and when the choice is
 * stored. Rig builds a character with three skins, records each change event by name and runs one
 * frame, in which the stored skin is put on. The tests then change skins by index, by step or by
 * name and compare the visible children, the current index and the preferences.
 */
#include "world/menus/character_skin_changer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/prefs.h"
#include "support/scene_fixture.h"

namespace {

using eng::test::SceneFixture;

// Only Tide starts active, so it shows even when no skin is applied. Storm and Frost both list the
// Cape, which tests an item shared between the old skin and the new one.
constexpr const char* kRig = R"({
    "name": "Rig",
    "components": {"CharacterSkinChanger": {"character": "Kalvex", "skins": [
        {"skinName": "Tide", "items": ["Tide"]},
        {"skinName": "Storm", "items": ["Storm", "Cape"]},
        {"skinName": "Frost", "items": ["Frost", "Cape"]}]}},
    "children": [{"name": "Tide"}, {"name": "Storm", "active": false}, {"name": "Frost", "active": false},
                 {"name": "Cape", "active": false}]})";

struct Rig {
    explicit Rig(SceneFixture& s) : s(s) {
        object = s.Build(kRig);
        changer = object->Get<CharacterSkinChanger>();
        // Must be added before the frame below, because the starting skin is put on in that frame
        // and its event belongs in the record.
        changer->OnSkinChanged.Add([this](const SkinEntry& skin) { changes += skin.skinName + " "; });
        s.Frame();
    }
    /// The names of the skin objects shown.
    std::string Shown() const {
        std::string shown;
        for (eng::Object* child : object->children())
            if (child->activeSelf()) shown += child->name() + " ";
        return shown;
    }
    SceneFixture& s;
    eng::Object* object = nullptr;
    CharacterSkinChanger* changer = nullptr;
    std::string changes;
};

TEST(CharacterSkinChanger, TheRigPutsOnTheStoredSkinWhenItStarts) {
    struct Case {
        int stored;  // -1000: nothing stored.
        const char* shown;
        int index;
    };
    // The list has indices 0 to 2. With 7 or -3 stored no skin is put on: the index stays -1, and
    // Tide shows only because the rig was built with it active.
    for (Case c : {Case{-1000, "Tide ", 0}, Case{2, "Frost Cape ", 2}, Case{7, "Tide ", -1}, Case{-3, "Tide ", -1}}) {
        SCOPED_TRACE(c.stored);
        SceneFixture s;
        // Has to be stored before Rig is constructed, since the constructor's frame reads it.
        if (c.stored != -1000) s.world.prefs().SetInt("Kalvex_SelectedSkin", c.stored);
        Rig rig(s);
        EXPECT_EQ(rig.Shown(), c.shown);
        EXPECT_EQ(rig.changer->currentSkinIndex(), c.index);
    }
}

TEST(CharacterSkinChanger, AChangeShowsOneSkinsItemsAndStoresOnlyWhenNotTemporary) {
    SceneFixture s;
    Rig rig(s);
    rig.changer->ApplySkin(1, true);
    EXPECT_EQ(rig.Shown(), "Storm Cape ");
    // The temporary change to skin 1 leaves the stored choice alone.
    EXPECT_EQ(s.world.prefs().GetInt("Kalvex_SelectedSkin"), 0);
    rig.changer->ApplySkin(2, false);
    EXPECT_EQ(rig.Shown(), "Frost Cape ");  // Listed by both, the cape stays on.
    EXPECT_EQ(s.world.prefs().GetInt("Kalvex_SelectedSkin"), 2);
    rig.changer->ApplySkin(2, true);  // Already worn: no change, no event.
    // 3 is one past the last index and -1 is below the first; both are ignored, though they ask to
    // be stored.
    rig.changer->ApplySkin(3, false);
    rig.changer->ApplySkin(-1, false);
    // Tide comes from the start, Storm and Frost from the two real changes. The repeated 2 and the
    // two indices outside the list add nothing.
    EXPECT_EQ(rig.changes, "Tide Storm Frost ");
    EXPECT_EQ(rig.changer->CurrentSkin()->skinName, "Frost");
}

TEST(CharacterSkinChanger, NextAndPreviousWrapAroundAndNamesPickTheFirstMatch) {
    SceneFixture s;
    Rig rig(s);
    // From 0 one step back wraps to the last skin, 2, and the step forward returns to 0.
    rig.changer->PreviousSkin();
    EXPECT_EQ(rig.changer->currentSkinIndex(), 2);
    rig.changer->NextSkin();
    EXPECT_EQ(rig.changer->currentSkinIndex(), 0);
    rig.changer->ApplySkinByName("Storm");
    EXPECT_EQ(rig.changer->currentSkinIndex(), 1);
    // Names are matched with their case, so "storm" finds nothing and Storm stays on.
    rig.changer->ApplySkinByName("storm");
    EXPECT_EQ(rig.changer->currentSkinIndex(), 1);
    EXPECT_EQ(s.world.prefs().GetInt("Kalvex_SelectedSkin", 0), 0);  // All of them temporary.
}

TEST(CharacterSkinChanger, SkinZeroIsEveryonesAndOthersOnceStoredAsOwned) {
    SceneFixture s;
    Rig rig(s);
    s.world.prefs().SetInt("Kalvex_Owned_2", 1);
    // A flag for an index that the list lacks must not unlock it.
    s.world.prefs().SetInt("Kalvex_Owned_5", 1);
    EXPECT_TRUE(rig.changer->IsSkinUnlocked(0));
    EXPECT_FALSE(rig.changer->IsSkinUnlocked(1));
    EXPECT_TRUE(rig.changer->IsSkinUnlocked(2));
    EXPECT_FALSE(rig.changer->IsSkinUnlocked(5));  // Outside the list.
    EXPECT_FALSE(rig.changer->IsSkinUnlocked(-1));
}

}  // namespace
