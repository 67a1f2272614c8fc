/*
 * Exercises the skin shop opened during play: trying skins on, unlocking them with videos, and
 * freezing the game while the camera glides to the hero and back. ShopScene assembles a hero with
 * four skins, a camera and the shop's controls in code. A test opens the shop, steps the time past
 * the glide, presses skin buttons and closes it again. A locked skin is worn only as a preview,
 * while an open one becomes the kept skin that closing returns to.
 */
#include "world/menus/in_game_player_skin_shop_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/camera/camera_controller.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "world/menus/character_skin_changer.h"
#include "world/player/player_manager.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

struct ShopScene : eng::test::SceneFixture {
    InGamePlayerSkinShopManager* shop = nullptr;
    CharacterSkinChanger* skins = nullptr;
    PlayerManager* players = nullptr;
    Object* hero = nullptr;
    Object* camera = nullptr;
    Object* panel = nullptr;
    eng::UiButton* watch = nullptr;
    eng::UiText* progress = nullptr;
    eng::UiButton* close = nullptr;
    std::vector<Object*> skinObjects;

    ShopScene() {
        world.AddModule(std::make_unique<eng::Tweens>(world));
        world.prefs().SetInt("Gangster_Owned_3", 1);  // bought in the menu
        players = &Create("Players").Add<PlayerManager>();
        // The hero, and the shop's root further down, are built inactive and switched on only when
        // their skins and references are filled in, so their components never run half set up.
        hero = &CreateInactive("Hero");
        hero->transform().SetPosition({4, 0, 2});
        Object& rig = Create("Rig", hero);
        skins = &rig.Add<CharacterSkinChanger>();
        skins->character = PlayerType::Gangster;
        for (int i = 0; i < 4; ++i) {
            skinObjects.push_back(&Create("Skin", &rig));
            skins->skins.push_back({"Skin", {eng::Ref<Object>(skinObjects.back())}});
        }
        hero->SetActive(true);
        players->SetCurrentPlayer(hero);
        camera = &Create("Camera");
        camera->transform().SetPose({4, 3, -3}, eng::AngleAxis(20, eng::kRight));

        Object& root = CreateInactive("Shop");
        shop = &root.Add<InGamePlayerSkinShopManager>();
        shop->PlayerCamera.Reset(&camera->Add<QM_ThirdPerson::CameraController>());
        panel = &Create("Panel", &root);
        panel->SetActive(false);
        shop->ShopUiPanel.Reset(panel);
        Object& row = Create("Row", panel);
        shop->SkinBtnParent.Reset(&row.transform());
        Object& prefab = CreateInactive("SkinButton", &root);
        shop->SkinBtnPrefab.Reset(&prefab.Add<eng::UiButton>());
        // Created first so that it is child 0 of every button copied from the prefab; the lock
        // test reads it by that position.
        Create("Highlight", &prefab);
        Create("Picture", &prefab).Add<eng::UiImage>();
        Create("LockIcon", &prefab);
        watch = &Create("Watch", &root).Add<eng::UiButton>();
        progress = &Create("Progress", &watch->object()).Add<eng::UiText>();
        shop->WatchVideoBtn.Reset(watch);
        shop->WatchVideoText.Reset(progress);
        close = &Create("Close", &root).Add<eng::UiButton>();
        shop->SkinPanelCloseBtn.Reset(close);
        // The last number is how many videos a skin asks for. Skins 0 and 2 ask for none and are
        // open, skin 1 asks for two and is locked, and skin 3 asks for two but is open through its
        // stored Gangster_Owned_3.
        shop->SkinDatas = {{0, "", 0, 0}, {1, "", 600, 2}, {2, "", 0, 0}, {3, "", 900, 2}};
        root.SetActive(true);
        Frame();
    }
    eng::UiButton& Skin(int position) { return *shop->SkinsBtn.at(size_t(position)); }
    bool Locked(int position) {
        for (Object* child : Skin(position).object().children())
            if (child->name() == "LockIcon") return child->activeSelf();
        // A button without a LockIcon child counts as unlocked.
        return false;
    }
    int Worn() { return skins->currentSkinIndex(); }
};

TEST(InGamePlayerSkinShopManager, ButtonsShowLocksOnlyOnSkinsThatAreNeitherFreeNorOwned) {
    ShopScene s;
    ASSERT_EQ(s.shop->SkinsBtn.size(), 4u);
    EXPECT_FALSE(s.Locked(0));
    EXPECT_TRUE(s.Locked(1));
    EXPECT_FALSE(s.Locked(2)) << "no video asked";
    EXPECT_FALSE(s.Locked(3)) << "bought in the menu";
    // Child 0 is the highlight, which is off on all four buttons until a skin is chosen.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s.Skin(i).object().children()[0]->activeSelf());
}

TEST(InGamePlayerSkinShopManager, ATwoVideoSkinCountsItsVideosAndStaysOnOnceUnlocked) {
    ShopScene s;
    s.shop->OpenSkinShop();
    // Longer than the camera's glide, so the panel is up before a button is pressed. The glide
    // advances although the game's time scale is 0.
    s.Step(0.7);
    s.Skin(1).Press();
    EXPECT_EQ(s.Worn(), 1) << "a preview goes on at once";
    ASSERT_TRUE(s.watch->object().activeSelf());
    EXPECT_EQ(s.progress->text, "0/2");
    s.watch->Press();  // no advertising here: each press is a watched video
    EXPECT_EQ(s.progress->text, "1/2");
    EXPECT_TRUE(s.watch->object().activeSelf());
    s.watch->Press();
    EXPECT_FALSE(s.watch->object().activeSelf());
    EXPECT_FALSE(s.Locked(1));
    // The second video does more than hide the lock: it turns the preview into the kept skin,
    // which is why closing leaves it on.
    EXPECT_EQ(s.shop->currentSkinIndex(), 1);

    // Changing away and back shows that the unlock is remembered and not just a leftover state of
    // the watch button.
    s.Skin(0).Press();
    s.Skin(1).Press();
    EXPECT_FALSE(s.watch->object().activeSelf()) << "unlocked for the rest of the scene";
    s.shop->CloseSkinShop();
    EXPECT_EQ(s.Worn(), 1);
    EXPECT_EQ(s.world.prefs().GetInt("Gangster_SelectedSkin", 0), 0) << "nothing of the shop is stored";
}

TEST(InGamePlayerSkinShopManager, ClosingOnALockedPreviewPutsTheKeptSkinBack) {
    ShopScene s;
    s.shop->OpenSkinShop();
    s.Step(0.7);
    // Skin 3 becomes the kept skin, so the return below must lead to 3 and not to skin 0, which
    // was worn when the shop opened.
    s.Skin(3).Press();  // owned: kept
    s.Skin(1).Press();  // locked: a preview only
    EXPECT_EQ(s.Worn(), 1);
    s.shop->CloseSkinShop();
    EXPECT_EQ(s.Worn(), 3);
    // -1 means no locked preview is waiting; closing clears it and hides the watch button with it.
    EXPECT_EQ(s.shop->pendingLockedSkinIndex(), -1);
    EXPECT_FALSE(s.watch->object().activeSelf());
}

TEST(InGamePlayerSkinShopManager, TheGameStaysFrozenFromOpeningUntilTheCameraHasGlidedBack) {
    ShopScene s;
    const eng::Vec3 before = s.camera->transform().position();
    s.shop->OpenSkinShop();
    EXPECT_EQ(s.world.time().timeScale, 0);
    s.Step(0.3);
    EXPECT_FALSE(s.panel->activeSelf()) << "the row shows once the camera has arrived";
    // Set in the middle of the glide, so the 0 expected below shows that the shop freezes the game
    // again by itself.
    s.world.time().timeScale = 1;  // a dismissed advert gives the time back
    // 0.65 seconds in all, enough for the camera to arrive; at 0.3 it was still on its way.
    s.Step(0.35);
    EXPECT_EQ(s.world.time().timeScale, 0);
    EXPECT_TRUE(s.panel->activeSelf());
    const eng::Vec3 at = s.camera->transform().position();
    // The hero stands at (4, 0, 2), so the camera ends 1.4 above his position and 2.5 further
    // along z: 2 + 2.5 = 4.5.
    EXPECT_NEAR(at.x, 4, 1e-3f);
    EXPECT_NEAR(at.y, 1.4f, 1e-3f);
    EXPECT_NEAR(at.z, 4.5f, 1e-3f);
    // The camera is now at a greater z than the hero, so it has to look toward negative z to see
    // him.
    EXPECT_LT(glm::dot(s.camera->transform().forward(), eng::kForward), 0) << "it faces the hero";

    s.close->Press();
    EXPECT_FALSE(s.panel->activeSelf());
    s.Step(0.5);
    EXPECT_EQ(s.world.time().timeScale, 0) << "still gliding back";
    // The panel went away at once, but time runs again only after the glide back: frozen at 0.5
    // seconds, released by 0.65, with the camera at its old position.
    s.Step(0.15);
    EXPECT_EQ(s.world.time().timeScale, 1);
    EXPECT_NEAR(glm::distance(s.camera->transform().position(), before), 0, 1e-3f);
    s.shop->CloseSkinShop();
    EXPECT_EQ(s.world.time().timeScale, 1) << "closing twice does nothing";
}

TEST(InGamePlayerSkinShopManager, WithNoCurrentPlayerItOpensWhereTheCameraIsAndLeavesItThere) {
    ShopScene s;
    s.players->SetCurrentPlayer(nullptr);
    const eng::Vec3 before = s.camera->transform().position();
    s.shop->OpenSkinShop();
    // With no hero to glide to, the panel opens within the call itself; no time is stepped before
    // this check.
    EXPECT_TRUE(s.panel->activeSelf());
    s.shop->CloseSkinShop();
    // Waits as long as a glide would take, so a late camera movement would show in the distance
    // below.
    s.Step(0.7);
    EXPECT_EQ(s.world.time().timeScale, 1);
    EXPECT_NEAR(glm::distance(s.camera->transform().position(), before), 0, 1e-3f);
}

}  // namespace
}  // namespace OpenWorldZorv
