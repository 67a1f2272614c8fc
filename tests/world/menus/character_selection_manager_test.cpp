/*
 * Drives the character selection menu on a small screen built from JSON and checks which skin is
 * previewed, which controls are offered and what reaches the stored preferences. Screen builds the
 * scene and runs one frame; a test then picks a hero, previews a skin by its index, and buys,
 * watches or equips it. Buying, watching and equipping act on the current preview, so the preview
 * has to be chosen first. Ownership, video counts and the equipped skin are kept in the world's
 * preferences under keys that begin with the hero's name, such as Gangster_Owned_1.
 */
#include "world/menus/character_selection_manager_zorv.h"

#include <gtest/gtest.h>

#include "common/economy/player_economy_manager.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "world/menus/character_selection_btn.h"
#include "world/menus/character_skin_changer.h"

namespace {

using eng::test::SceneFixture;

// Two heroes; the Gangster's skins are free, 300 cash or 3 videos, and 200 cash with no video count; the Krovel's
// are free and 100 cash.
constexpr const char* kScreen = R"({
    "name": "Screen",
    "components": {"CharacterSelectionManagerZorv": {
        "SelectBtn": "Select", "BuyBtn": "Buy", "WatchVideoToUnlockBtn": "Watch", "CashBar": "Price",
        "CashBarText": "Price/Label", "VideoProgressText": "Progress", "CharacterSelectionBtnPrefab": "SkinButton",
        "SkinBtnsParent": "Row",
        "Heros": [
            {"skinChanger": "Gangster", "characterType": "Gangster", "SkinDatas": [
                {"SkinIndex": 0}, {"SkinIndex": 1, "SkinPrice": 300, "VideoCount": 3}, {"SkinIndex": 2, "SkinPrice": 200}]},
            {"skinChanger": "Krovel", "characterType": "Krovel", "SkinDatas": [
                {"SkinIndex": 0}, {"SkinIndex": 1, "SkinPrice": 100}]}]}},
    "children": [
        {"name": "Gangster", "components": {"CharacterSkinChanger": {"character": "Gangster", "skins": [
            {"skinName": "Street", "items": ["Street"]}, {"skinName": "Midnight", "items": ["Midnight"]},
            {"skinName": "Gold", "items": ["Gold"]}]}},
         "children": [{"name": "Street"}, {"name": "Midnight", "active": false}, {"name": "Gold", "active": false}]},
        {"name": "Krovel", "components": {"CharacterSkinChanger": {"character": "Krovel", "skins": [
            {"skinName": "Crimson", "items": []}, {"skinName": "Iron", "items": []}]}}},
        {"name": "Select", "components": {"UiButton": {}}},
        {"name": "Buy", "components": {"UiButton": {}}},
        {"name": "Watch", "components": {"UiButton": {}}},
        {"name": "Price", "children": [{"name": "Label", "components": {"UiText": {}}}]},
        {"name": "Progress", "components": {"UiText": {}}},
        {"name": "Row"},
        {"name": "SkinButton", "active": false, "components": {
            "UiButton": {}, "CharacterSelectionBtn": {"Selector": "Frame"}}, "children": [{"name": "Frame"}]}]})";

// Keeps a reference to the fixture and raw pointers into its world, so the fixture must be
// declared before the Screen and outlive it.
struct Screen {
    explicit Screen(SceneFixture& s) : s(s) {
        root = s.Build(kScreen);
        menu = root->Get<CharacterSelectionManagerZorv>();
        s.Frame();
    }
    bool Shown(const char* path) const { return root->Find(path)->activeSelf(); }
    std::string Buttons() const {
        std::string shown;
        // The fixed order and the space after each name let a test compare the whole set of
        // visible controls as one string: "Select " for an open skin, "Buy Watch Price Progress "
        // for a locked one. A control that is wrongly left on fails the comparison too.
        for (const char* name : {"Select", "Buy", "Watch", "Price", "Progress"})
            if (Shown(name)) shown += std::string(name) + " ";
        return shown;
    }
    std::string Text(const char* path) const { return root->Find(path)->Get<eng::UiText>()->text; }
    eng::Prefs& prefs() { return s.world.prefs(); }
    SceneFixture& s;
    eng::Object* root = nullptr;
    CharacterSelectionManagerZorv* menu = nullptr;
};

TEST(CharacterSelection, AHeroShowsWithOneButtonPerSkinAndItsEquippedSkinPreviewed) {
    SceneFixture s;
    Screen screen(s);
    screen.menu->ShowCharacterSelection();
    s.Frame();
    EXPECT_TRUE(screen.Shown("Gangster"));
    EXPECT_FALSE(screen.Shown("Krovel"));
    ASSERT_EQ(screen.menu->activeBtns().size(), 3u);
    EXPECT_EQ(screen.menu->previewIndex(), 0);
    EXPECT_EQ(screen.Buttons(), "Select ");  // Free, nothing stored.
    EXPECT_TRUE(screen.menu->activeBtns()[0]->Selector->activeSelf());
    EXPECT_FALSE(screen.menu->activeBtns()[1]->Selector->activeSelf());

    // A tap on the second button previews it: locked, so its price and progress show.
    screen.menu->activeBtns()[1]->Get<eng::UiButton>()->Press();
    EXPECT_TRUE(screen.Shown("Gangster/Midnight"));
    EXPECT_EQ(screen.Buttons(), "Buy Watch Price Progress ");
    EXPECT_EQ(screen.Text("Price/Label"), "300 $");
    EXPECT_EQ(screen.Text("Progress"), "Watch video <color=yellow><size=20>0/3</size></color> to Unlock");
    EXPECT_TRUE(screen.menu->activeBtns()[1]->Selector->activeSelf());
    EXPECT_EQ(screen.prefs().GetInt("Gangster_SelectedSkin"), 0);  // A preview is not equipped.

    // Another hero rebuilds the row.
    screen.menu->SelectCharacter(PlayerType::Krovel);
    s.Frame();
    EXPECT_FALSE(screen.Shown("Gangster"));
    EXPECT_EQ(screen.menu->activeBtns().size(), 2u);
    // Counting the row's children as well catches buttons that activeBtns has dropped but the
    // scene still holds: the Gangster's three must be gone, leaving the Krovel's two.
    EXPECT_EQ(screen.root->Find("Row")->children().size(), 2u);
}

TEST(CharacterSelection, BuyingNeedsThePriceAndEquipsWhatWasBought) {
    // Skin 1 costs 300, so 299 is one short and 300 is the exact price. Each amount gets its own
    // scene, so a purchase in one pass cannot leave ownership behind for the next.
    for (int cash : {299, 300}) {
        SCOPED_TRACE(cash);
        SceneFixture s;
        Screen screen(s);
        PlayerEconomyManager::UpdateCash(s.world, cash);
        screen.menu->SelectCharacter(PlayerType::Gangster);
        screen.menu->SkinSelect(1);
        screen.menu->OnBuyClicked();
        const bool bought = cash == 300;
        // A purchase takes the full price, 300 - 300 = 0, and a refused one leaves the 299
        // untouched.
        EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), bought ? 0 : 299);
        EXPECT_EQ(screen.prefs().GetInt("Gangster_Owned_1"), bought ? 1 : 0);
        EXPECT_EQ(screen.prefs().GetInt("Gangster_SelectedSkin"), bought ? 1 : 0);
        // Buying also refreshes the controls at once: no frame is run between OnBuyClicked and
        // this check.
        EXPECT_EQ(screen.Buttons(), bought ? "Select " : "Buy Watch Price Progress ");
    }
}

TEST(CharacterSelection, AHeroWhoseStoredSkinIsNoneOfHisShowsHisFirstNotTheLastHerosPreview) {
    SceneFixture s;
    Screen screen(s);
    // 1000 covers every price on the screen, so a refusal below cannot be put down to a lack of
    // cash.
    PlayerEconomyManager::UpdateCash(s.world, 1000);
    screen.menu->SelectCharacter(PlayerType::Gangster);
    // Index 1 is a valid skin for both heroes. If this preview survived the switch to the Krovel,
    // OnBuyClicked would sell his skin 1 for 100, leaving 900 and setting Krovel_Owned_1.
    screen.menu->SkinSelect(1);
    // The Krovel has only skins 0 and 1, so a stored 9 matches none of them and the preview falls
    // back to 0.
    screen.prefs().SetInt("Krovel_SelectedSkin", 9);
    screen.menu->SelectCharacter(PlayerType::Krovel);
    EXPECT_EQ(screen.menu->previewIndex(), 0);
    EXPECT_EQ(screen.Buttons(), "Select ");
    screen.menu->OnBuyClicked();
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), 1000) << "nothing previewed here was bought";
    EXPECT_EQ(screen.prefs().GetInt("Krovel_Owned_1"), 0);
    EXPECT_EQ(screen.prefs().GetInt("Krovel_SelectedSkin"), 9) << "a preview stores nothing";
}

TEST(CharacterSelection, SkinZeroIsNeverSoldAndEquippingStoresThePreview) {
    SceneFixture s;
    Screen screen(s);
    PlayerEconomyManager::UpdateCash(s.world, 1000);
    screen.menu->SelectCharacter(PlayerType::Gangster);
    // With nothing stored the preview is skin 0, which is free: buying must take no cash, and
    // watching must not start a count for it.
    screen.menu->OnBuyClicked();
    screen.menu->OnWatchVideoClicked();
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), 1000);
    // HasKey is asked rather than GetInt because a count stored as 0 would read the same as no
    // count at all.
    EXPECT_FALSE(screen.prefs().HasKey("Gangster_Videos_0"));

    // Writing the ownership flag directly opens skin 2 without paying its 200, so the preview
    // offers only Select.
    screen.prefs().SetInt("Gangster_Owned_2", 1);
    screen.menu->SkinSelect(2);
    EXPECT_EQ(screen.Buttons(), "Select ");
    screen.root->Find("Select")->Get<eng::UiButton>()->Press();
    // Pressing Select is what stores the previewed index; before it, skin 2 was only shown.
    EXPECT_EQ(screen.prefs().GetInt("Gangster_SelectedSkin"), 2);
    EXPECT_TRUE(screen.Shown("Gangster/Gold"));
}

TEST(CharacterSelection, VideosCountTowardTheSkinUntilItUnlocksAndEquipsItself) {
    SceneFixture s;
    Screen screen(s);
    screen.menu->SelectCharacter(PlayerType::Gangster);
    screen.menu->SkinSelect(1);
    // No advertising facade: each press counts one video at once.
    screen.root->Find("Watch")->Get<eng::UiButton>()->Press();
    EXPECT_EQ(screen.Text("Progress"), "Watch video <color=yellow><size=20>1/3</size></color> to Unlock");
    EXPECT_EQ(screen.prefs().GetInt("Gangster_Owned_1"), 0);
    // Together with the press above these make three videos, which reaches the skin's VideoCount
    // of 3. The last one marks the skin as owned and equips it without a press on Select.
    screen.menu->OnWatchVideoClicked();
    screen.menu->OnWatchVideoClicked();
    EXPECT_EQ(screen.prefs().GetInt("Gangster_Videos_1"), 3);
    EXPECT_EQ(screen.prefs().GetInt("Gangster_Owned_1"), 1);
    EXPECT_EQ(screen.prefs().GetInt("Gangster_SelectedSkin"), 1);
    EXPECT_EQ(screen.Buttons(), "Select ");

    // A priced skin without a video count unlocks on one video; a damaged count starts from none.
    screen.prefs().SetInt("Gangster_Videos_2", -40);
    // Skin 2 has a price but no VideoCount, so one video is asked for, and the stored -40 is shown
    // as 0: the text reads 0/1.
    screen.menu->SkinSelect(2);
    EXPECT_EQ(screen.Text("Progress"), "Watch video <color=yellow><size=20>0/1</size></color> to Unlock");
    screen.menu->OnWatchVideoClicked();
    // The new count is 1, not -40 + 1 = -39, so the damaged value is replaced by the next video.
    EXPECT_EQ(screen.prefs().GetInt("Gangster_Videos_2"), 1);
    EXPECT_EQ(screen.prefs().GetInt("Gangster_Owned_2"), 1);
}

TEST(CharacterSelection, PreviewingTheSkinShownRefreshesTheButtonsWithoutAChange) {
    SceneFixture s;
    Screen screen(s);
    int changes = 0;
    // Counts the skin changes that the changer reports, which tells a real change of skin from a
    // mere refresh of the controls.
    screen.root->Find("Gangster")->Get<CharacterSkinChanger>()->OnSkinChanged.Add([&changes](const SkinEntry&) {
        ++changes;
    });
    screen.menu->SelectCharacter(PlayerType::Gangster);
    screen.menu->SkinSelect(1);
    // The one change is the move to skin 1; selecting the Gangster beforehand adds none.
    EXPECT_EQ(changes, 1);
    // Ownership changes behind the menu's back, while skin 1 is still on. Selecting it again must
    // read the flag anew and swap the locked controls for Select, although the changer has nothing
    // to do.
    screen.prefs().SetInt("Gangster_Owned_1", 1);
    screen.menu->SkinSelect(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(screen.Buttons(), "Select ");
}

}  // namespace
