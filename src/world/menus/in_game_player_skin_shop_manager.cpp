/*
 * Runs the skin shop that opens over the frozen game. Opening stops time, hides the HUD, saves the
 * camera pose and glides the camera to the front of the hero; closing glides it back, and time and
 * HUD return only on arrival. A click on a skin previews it on the hero, and a locked one offers
 * videos that count down to its unlocking. Methods here take a position in SkinDatas, while the
 * hero's CharacterSkinChanger and the unlocked set use the entry's SkinIndex, so the two must not
 * be mixed.
 */
#include "world/menus/in_game_player_skin_shop_manager.h"

#include <fmt/core.h>

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "core/camera/camera_controller.h"
#include "core/player/locomotion_controller.h"
#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_text.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/ads/ads_manager.h"
#include "world/menus/character_skin_changer.h"
#include "world/props/env_skin_prop_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<InGamePlayerSkinShopManager> registration("InGamePlayerSkinShopManager");

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Gives nullptr past the end, which Show accepts, so a prefab with fewer children needs no special
// case.
eng::Object* ChildAt(eng::Object& parent, size_t index) {
    const auto& children = parent.children();
    return index < children.size() ? children[index] : nullptr;
}

eng::Object* CurrentPlayer() {
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    return players ? players->CurrentPlayer() : nullptr;
}
}  // namespace

void InGamePlayerSkinShopManager::Describe(eng::Fields& f) {
    f("PlayerCamera", PlayerCamera);
    f("CameraDistance", CameraDistance, {.unit = "m"});
    f("CameraHeight", CameraHeight, {.unit = "m"});
    f("SideOffset", SideOffset, {.unit = "m"});
    f("TweenDuration", TweenDuration, {.unit = "s", .min = 0});
    f("TweenEase", TweenEase);
    f("ShopUiPanel", ShopUiPanel);
    f("SkinBtnPrefab", SkinBtnPrefab);
    f("SkinBtnParent", SkinBtnParent);
    f("SkinsBtn", SkinsBtn);
    f("WatchVideoBtn", WatchVideoBtn);
    f("WatchVideoText", WatchVideoText);
    f("SkinPanelOpenBtn", SkinPanelOpenBtn);
    f("SkinPanelCloseBtn", SkinPanelCloseBtn);
    f("SkinDatas", SkinDatas);
    f("_isOpen", _isOpen);
    f("_currentSkinIndex", _currentSkinIndex);
    f("_pendingLockedSkinIndex", _pendingLockedSkinIndex);
    f.Method("OpenSkinShop", &InGamePlayerSkinShopManager::OpenSkinShop);
    f.Method("CloseSkinShop", &InGamePlayerSkinShopManager::CloseSkinShop);
}

void InGamePlayerSkinShopManager::OnStart() {
    BuildButtons();
    if (WatchVideoBtn) Show(&WatchVideoBtn->object(), false);
    if (SkinPanelOpenBtn) SkinPanelOpenBtn->OnClick.Add(this, &InGamePlayerSkinShopManager::OpenSkinShop);
    if (SkinPanelCloseBtn) SkinPanelCloseBtn->OnClick.Add(this, &InGamePlayerSkinShopManager::CloseSkinShop);
    if (ICurrentPlayer* players = Port<ICurrentPlayer>::Get(); players && players->CurrentSuperHero())
        _locomotion.Reset(players->CurrentSuperHero()->Get<QM_ThirdPerson::LocomotionController>());
}

// Removes the same object and method pairs that OnStart added, so the buttons keep no handler to a
// destroyed shop.
void InGamePlayerSkinShopManager::OnDestroy() {
    if (SkinPanelOpenBtn) SkinPanelOpenBtn->OnClick.Remove(this, &InGamePlayerSkinShopManager::OpenSkinShop);
    if (SkinPanelCloseBtn) SkinPanelCloseBtn->OnClick.Remove(this, &InGamePlayerSkinShopManager::CloseSkinShop);
}

// Rebuilds the strip from SkinDatas. The selector and lock methods index SkinsBtn with SkinDatas
// positions, so both lists have to stay in the same order and of the same length.
void InGamePlayerSkinShopManager::BuildButtons() {
    for (auto& button : SkinsBtn)
        if (button) world().Destroy(button->object());
    SkinsBtn.clear();
    eng::UiButton* prefab = SkinBtnPrefab.Get();
    for (size_t i = 0; i < SkinDatas.size(); ++i) {
        const CharacterSelectionHeroSkinData& data = SkinDatas[i];
        // Kept as the total for the progress text, since OnVideoWatched lowers VideoCount itself.
        // It is recorded even without a prefab.
        _originalVideoCounts[data.SkinIndex] = data.VideoCount;
        if (!prefab) continue;
        eng::Object& copy = eng::Instantiate(prefab->object(), SkinBtnParent ? &SkinBtnParent->object() : nullptr);
        copy.SetName(fmt::format("Skin{}", data.SkinIndex));
        copy.SetActive(true);
        // Child 0 is the selection frame that RefreshSkinBtnSelectors switches, and child 1
        // carries the picture. An entry without a sprite name keeps the prefab's picture.
        Show(ChildAt(copy, 0), false);
        if (eng::Object* picture = ChildAt(copy, 1))
            if (auto* image = picture->Get<eng::UiImage>(); image && !data.CharacterSprite.empty())
                image->texture = eng::LoadUiPicture(world(), data.CharacterSprite);
        auto* button = copy.Get<eng::UiButton>();
        if (!button) continue;
        eng::Ref<InGamePlayerSkinShopManager> self(this);
        // Captured by value, so that each button reports its own place in the list and not the
        // loop's last one.
        const int position = int(i);
        button->OnClick.Add(
            [self, position] {
                if (auto* shop = self.Get()) shop->OnSkinBtnClick(position);
            },
            this);
        SkinsBtn.emplace_back(button);
        // Skins already owned or free are never shown as locked.
        if (IsSkinUnlocked(position)) RefreshButtonLockState(position);
    }
}

void InGamePlayerSkinShopManager::OnUpdate() {
    // Written again on every update, so other code that restores the time scale while the shop is
    // open does not set the game running. It lasts through the closing glide, until ShopLeft.
    if (holdFrozen_) world().time().timeScale = 0;
    if (SkinPanelOpenBtn) {
        // Without a locomotion controller the hero counts as not grounded, and the open button
        // stays hidden.
        const bool grounded = _locomotion && _locomotion->IsGrounded();
        Show(&SkinPanelOpenBtn->object(), grounded);
    }
}

CharacterSkinChanger* InGamePlayerSkinShopManager::HeroSkins() const {
    eng::Object* player = CurrentPlayer();
    return player ? player->GetInChildren<CharacterSkinChanger>(true) : nullptr;
}

bool InGamePlayerSkinShopManager::IsSkinUnlocked(int position) const {
    if (!Inside(position)) return false;
    const CharacterSelectionHeroSkinData& data = SkinDatas[size_t(position)];
    // Three sources count: no videos left to watch, an unlock made in this shop, or ownership
    // stored for the hero. The last needs a current player; without one the first two decide.
    if (data.VideoCount <= 0 || _unlockedSkins.count(data.SkinIndex)) return true;
    CharacterSkinChanger* skins = HeroSkins();
    return skins && skins->IsSkinUnlocked(data.SkinIndex);
}

void InGamePlayerSkinShopManager::ApplySkinPreview(int position) {
    if (!Inside(position)) return;
    // Applied as temporary, so trying on a skin does not overwrite the one stored as equipped.
    if (CharacterSkinChanger* skins = HeroSkins()) skins->ApplySkin(SkinDatas[size_t(position)].SkinIndex, true);
}

// A position that matches no button, such as -1, clears the frame everywhere.
void InGamePlayerSkinShopManager::RefreshSkinBtnSelectors(int position) {
    for (size_t i = 0; i < SkinsBtn.size(); ++i)
        if (eng::UiButton* button = SkinsBtn[i].Get()) Show(ChildAt(button->object(), 0), int(i) == position);
}

// Only ever hides the lock, found by its name; a locked skin shows whatever the prefab has.
void InGamePlayerSkinShopManager::RefreshButtonLockState(int position) {
    if (position < 0 || position >= int(SkinsBtn.size()) || !SkinsBtn[size_t(position)]) return;
    for (eng::Object* child : SkinsBtn[size_t(position)]->object().children())
        if (child->name() == "LockIcon") child->SetActive(false);
}

void InGamePlayerSkinShopManager::SelectSkin(int position) {
    if (!Inside(position)) return;
    _currentSkinIndex = position;
    ApplySkinPreview(position);
}

void InGamePlayerSkinShopManager::ShowGeneralHud(bool shown) {
    GameUiManagerZorv* hud = GameUiManagerZorv::instance();
    if (!hud) return;
    hud->HeroControlStatus(shown);
    Show(hud->GeneralUiPanel.Get(), shown);
    // The controls on foot and their key hints do nothing in the shop, where time stands still.
    hud->SetKq2PanelStatus(shown);
    ShowOffers(*hud, shown);
}

void InGamePlayerSkinShopManager::ShowOffers(GameUiManagerZorv& hud, bool shown) {
    // The video offers of the chest, the reward car and the try-a-skin stand stand where the shop's strip opens, and
    // would show through its panel: they go while it is open. The hero cannot move meanwhile, so those that were up
    // come back as they were.
    if (shown) {
        // Offers are held as Refs, so one destroyed while the shop was open is skipped.
        for (auto& offer : hiddenOffers_)
            if (eng::Object* o = offer.Get()) o->SetActive(true);
        hiddenOffers_.clear();
        return;
    }
    hiddenOffers_.clear();
    EnvSkinPropManagerZorv* stands = EnvSkinPropManagerZorv::Instance();
    for (eng::UiButton* offer :
         {hud.OpenTreasureBtn.Get(), hud.GetRewardedItemBtn.Get(), stands ? stands->TrySkinBtn.Get() : nullptr}) {
        // An offer that was already off is not recorded. With the chest and car offers up and the
        // stand's off, two are hidden and the same two return; switching on all three would show
        // an offer that was not there.
        if (!offer || !offer->object().activeSelf()) continue;
        offer->object().SetActive(false);
        hiddenOffers_.emplace_back(&offer->object());
    }
}

void InGamePlayerSkinShopManager::OpenSkinShop() {
    if (_isOpen) return;
    _isOpen = true;
    // Set along with the time scale, so that OnUpdate keeps the freeze from the next frame on.
    holdFrozen_ = true;
    world().time().timeScale = 0;
    ShowGeneralHud(false);
    QM_ThirdPerson::CameraController* camera = PlayerCamera.Get();
    eng::Object* player = CurrentPlayer();
    // Saved first: closing glides the camera back here, whether or not it moved.
    if (camera) {
        _savedCamPos = camera->transform().position();
        _savedCamRot = camera->transform().rotation();
    }
    // Without a camera or a player there is nothing to frame, so the panel opens at once with time
    // already stopped.
    if (!camera || !player) {
        ShopArrived();
        return;
    }
    const eng::Transform& hero = player->transform();
    const eng::Vec3 p = hero.position();
    // With a distance of 4, a height of 2 and a side offset of 1, the camera goes 4 m in front of
    // the hero and 2 m up, and aims 1 m to the hero's right at a height of 1 m. The camera faces
    // the hero, so the hero's right is the left of the picture, and the hero appears right of
    // centre.
    const eng::Vec3 target = p + hero.forward() * CameraDistance + eng::kUp * CameraHeight;
    const eng::Vec3 lookPoint = p + hero.right() * SideOffset + eng::kUp * (CameraHeight * 0.5f);
    Glide(target, eng::LookRotation(lookPoint - target, eng::kUp), &InGamePlayerSkinShopManager::ShopArrived);
}

void InGamePlayerSkinShopManager::Glide(eng::Vec3 position, eng::Quat rotation,
                                        void (InGamePlayerSkinShopManager::*arrived)()) {
    // A glide still under way is dropped first, or two tweens would drive the same camera.
    _camPosTween.Kill();
    _camRotTween.Kill();
    auto* tweens = world().module<eng::Tweens>();
    QM_ThirdPerson::CameraController* camera = PlayerCamera.Get();
    if (!tweens || !camera) {
        // Without tweens the camera jumps to the pose, and without a camera nothing moves. The
        // arrival method is called either way, as ShopLeft has to run for the game to resume.
        if (camera) camera->transform().SetPose(position, rotation);
        (this->*arrived)();
        return;
    }
    _camPosTween = tweens->Move(camera->transform(), position, TweenDuration);
    // Runs on real time because the game clock stands still while the shop is open; a tween on
    // game time would never arrive.
    _camPosTween.SetEase(TweenEase).SetClock(eng::TweenClock::Real);
    _camRotTween = tweens->Rotate(camera->transform(), rotation, TweenDuration);
    // Both tweens last equally long, and only this one reports completion, so the arrival method
    // runs once per glide.
    _camRotTween.SetEase(TweenEase).SetClock(eng::TweenClock::Real).OnComplete(this, arrived);
}

void InGamePlayerSkinShopManager::ShopArrived() {
    Show(ShopUiPanel.Get(), true);
    RefreshSkinBtnSelectors(_currentSkinIndex);
}

void InGamePlayerSkinShopManager::OnSkinBtnClick(int position) {
    // Locked skins are previewed too. _currentSkinIndex moves only for an unlocked one, which
    // leaves CloseSkinShop a skin to go back to.
    ApplySkinPreview(position);
    RefreshSkinBtnSelectors(position);
    if (IsSkinUnlocked(position)) {
        _currentSkinIndex = position;
        _pendingLockedSkinIndex = -1;
        if (WatchVideoBtn) Show(&WatchVideoBtn->object(), false);
        return;
    }
    _pendingLockedSkinIndex = position;
    if (!WatchVideoBtn) return;
    Show(&WatchVideoBtn->object(), true);
    ShowVideoProgress(position);
    // The handler is bound to one position, so the previous one has to go. Clicking locked skin 2
    // and then locked skin 4 would otherwise count one video toward both.
    WatchVideoBtn->OnClick.Clear();
    eng::Ref<InGamePlayerSkinShopManager> self(this);
    WatchVideoBtn->OnClick.Add(
        [self, position] {
            if (auto* shop = self.Get()) shop->OnWatchVideoClick(position);
        },
        this);
}

void InGamePlayerSkinShopManager::ShowVideoProgress(int position) {
    if (!WatchVideoText || !Inside(position)) return;
    const CharacterSelectionHeroSkinData& data = SkinDatas[size_t(position)];
    const int recorded = _originalVideoCounts[data.SkinIndex];
    // Shows watched out of total: 3 recorded and 2 still to go gives "1/3".
    WatchVideoText->text = fmt::format("{}/{}", recorded - data.VideoCount, recorded);
}

void InGamePlayerSkinShopManager::OnWatchVideoClick(int position) {
    // With no ad manager in place the click counts as a watched video straight away, so skins can
    // still be unlocked.
    if (!Ads_Manager::instance) {
        OnVideoWatched(position);
        return;
    }
    eng::Ref<InGamePlayerSkinShopManager> self(this);
    // The ad may end after the scene has been left, so the callback checks the Ref before it
    // touches the shop.
    Ads_Manager::instance->ShowInterstitialAd([self, position] {
        if (auto* shop = self.Get()) shop->OnVideoWatched(position);
    });
}

void InGamePlayerSkinShopManager::OnVideoWatched(int position) {
    if (!Inside(position)) return;
    CharacterSelectionHeroSkinData& data = SkinDatas[size_t(position)];
    // Changes the entry in SkinDatas itself, which IsSkinUnlocked reads. A count of 2 drops to 1
    // and just updates the text; a count of 1 drops to 0 and unlocks the skin.
    data.VideoCount -= 1;
    if (data.VideoCount > 0) {
        ShowVideoProgress(position);
        return;
    }
    _unlockedSkins.insert(data.SkinIndex);
    // The click that offered the video already put this skin on, so recording it as current is
    // enough. Clearing the pending index keeps CloseSkinShop from taking it off again.
    _currentSkinIndex = position;
    _pendingLockedSkinIndex = -1;
    if (WatchVideoBtn) Show(&WatchVideoBtn->object(), false);
    RefreshButtonLockState(position);
}

void InGamePlayerSkinShopManager::CloseSkinShop() {
    if (!_isOpen) return;
    _isOpen = false;
    // A skin still locked was only being tried on, so the hero goes back to the last one accepted.
    // With skin 1 current and locked skin 3 previewed, closing puts skin 1 on again.
    if (_pendingLockedSkinIndex >= 0) {
        ApplySkinPreview(_currentSkinIndex);
        RefreshSkinBtnSelectors(_currentSkinIndex);
        _pendingLockedSkinIndex = -1;
    }
    if (WatchVideoBtn) Show(&WatchVideoBtn->object(), false);
    Show(ShopUiPanel.Get(), false);
    // Time and the HUD stay as they are until the camera is back, which is why they are restored
    // in ShopLeft and not here.
    Glide(_savedCamPos, _savedCamRot, &InGamePlayerSkinShopManager::ShopLeft);
}

void InGamePlayerSkinShopManager::ShopLeft() {
    // Has to be cleared along with restoring the time scale, or the next OnUpdate would set it
    // back to 0.
    holdFrozen_ = false;
    world().time().timeScale = 1;
    ShowGeneralHud(true);
}

}  // namespace OpenWorldZorv
