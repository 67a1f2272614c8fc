#pragma once
// The skin shop of the gameplay HUD. While the hero stands on the ground its button opens it: the game freezes,
// the camera glides round to face him and a row of his skins appears. A tapped skin goes on at once as a preview;
// an owned or free one stays on, a locked one can be unlocked by its number of reward videos. Nothing here is
// stored: what is worn or unlocked lasts while the city is loaded. Closing takes a locked preview off again,
// glides the camera back and lets the game run on.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "world/menus/character_selection_hero_skin_data.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng

namespace QM_ThirdPerson {
class CameraController;
class LocomotionController;
}  // namespace QM_ThirdPerson

class CharacterSkinChanger;

namespace OpenWorldZorv {

class GameUiManagerZorv;

class InGamePlayerSkinShopManager : public eng::Component {
public:
    eng::Ref<QM_ThirdPerson::CameraController> PlayerCamera;
    float CameraDistance = 2.5f;  ///< m in front of the hero.
    float CameraHeight = 1.4f;    ///< m above his feet.
    float SideOffset = 0.5f;      ///< m to his right of the point looked at.
    float TweenDuration = 0.6f;   ///< Real s of each glide.
    eng::Ease TweenEase = eng::Ease::InOutSine;
    eng::Ref<eng::Object> ShopUiPanel;
    /// Child 0 marks the selection, child 1 holds the picture; a child "LockIcon" may mark it locked.
    eng::Ref<eng::UiButton> SkinBtnPrefab;
    eng::Ref<eng::Transform> SkinBtnParent;
    std::vector<eng::Ref<eng::UiButton>> SkinsBtn;
    eng::Ref<eng::UiButton> WatchVideoBtn;
    eng::Ref<eng::UiText> WatchVideoText;
    eng::Ref<eng::UiButton> SkinPanelOpenBtn;
    eng::Ref<eng::UiButton> SkinPanelCloseBtn;
    /// The gameplay hero's skins, in the order of the buttons.
    std::vector<CharacterSelectionHeroSkinData> SkinDatas;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OpenSkinShop();
    void CloseSkinShop();
    void OnSkinBtnClick(int position);
    void OnWatchVideoClick(int position);
    /// Free, owned, or unlocked by videos in this scene.
    bool IsSkinUnlocked(int position) const;
    void ApplySkinPreview(int position);
    void RefreshSkinBtnSelectors(int position);
    void RefreshButtonLockState(int position);
    void SelectSkin(int position);

    bool isOpen() const { return _isOpen; }
    int currentSkinIndex() const { return _currentSkinIndex; }
    int pendingLockedSkinIndex() const { return _pendingLockedSkinIndex; }

private:
    void BuildButtons();
    void OnVideoWatched(int position);
    void ShowVideoProgress(int position);
    void ShopArrived();
    void ShopLeft();
    void Glide(eng::Vec3 position, eng::Quat rotation, void (InGamePlayerSkinShopManager::*arrived)());
    void ShowGeneralHud(bool shown);
    void ShowOffers(GameUiManagerZorv& hud, bool shown);
    CharacterSkinChanger* HeroSkins() const;
    bool Inside(int position) const { return position >= 0 && position < int(SkinDatas.size()); }

    eng::Vec3 _savedCamPos{0};
    eng::Quat _savedCamRot = eng::Identity();
    bool _isOpen = false;
    /// The game stays frozen from the opening until the return glide ends, whatever else sets the time scale.
    bool holdFrozen_ = false;
    std::vector<eng::Ref<eng::Object>> hiddenOffers_;  ///< Offers put away while the shop is open.
    eng::TweenHandle _camPosTween;
    eng::TweenHandle _camRotTween;
    int _currentSkinIndex = 0;
    int _pendingLockedSkinIndex = -1;
    std::set<int> _unlockedSkins;
    std::map<int, int> _originalVideoCounts;
    eng::Ref<QM_ThirdPerson::LocomotionController> _locomotion;
};

}  // namespace OpenWorldZorv
