/*
 * Runs the hero and skin screen around two pieces of state, the active hero's index and the
 * previewed skin's index. SelectCharacter sets the hero, rebuilds the skin buttons and hands the
 * stored skin to SkinSelect, which puts it on the model and refreshes the frames and action
 * buttons. The select, buy and video clicks then act on the previewed index and write their
 * results to the prefs, under keys made from the hero's type. Until a hero has been chosen those
 * clicks do nothing.
 */
#include "world/menus/character_selection_manager_zorv.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "common/economy/player_economy_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "services/ui/toast_manager_zorv.h"
#include "world/menus/character_selection_btn.h"
#include "world/menus/character_skin_changer.h"

namespace {
eng::ComponentRegistration<CharacterSelectionManagerZorv> registration("CharacterSelectionManagerZorv");

void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void CharacterSelectionHeroData::Describe(eng::Fields& f) {
    f("skinChanger", skinChanger);
    f("animator", animator);
    f("characterType", characterType);
    f("SkinDatas", SkinDatas);
}

void CharacterSelectionManagerZorv::Describe(eng::Fields& f) {
    f("SelectBtn", SelectBtn);
    f("BuyBtn", BuyBtn);
    f("WatchVideoToUnlockBtn", WatchVideoToUnlockBtn);
    f("CashBar", CashBar);
    f("CashBarText", CashBarText);
    f("VideoProgressText", VideoProgressText);
    f("CharacterSelectionBtnPrefab", CharacterSelectionBtnPrefab);
    f("SkinBtnsParent", SkinBtnsParent);
    f("Heros", Heros);
    f("effectSource", effectSource);
    f("CharacterselectClip", CharacterselectClip);
    f.Method("ShowCharacterSelection", &CharacterSelectionManagerZorv::ShowCharacterSelection);
    f.Method("SelectCharacter", &CharacterSelectionManagerZorv::SelectCharacter);
    f.Method("SkinSelect", &CharacterSelectionManagerZorv::SkinSelect);
    f.Method("OnSelectClicked", &CharacterSelectionManagerZorv::OnSelectClicked);
    f.Method("OnBuyClicked", &CharacterSelectionManagerZorv::OnBuyClicked);
    f.Method("OnWatchVideoClicked", &CharacterSelectionManagerZorv::OnWatchVideoClicked);
}

void CharacterSelectionManagerZorv::OnStart() {
    if (SelectBtn) SelectBtn->OnClick.Add(this, &CharacterSelectionManagerZorv::OnSelectClicked);
    if (BuyBtn) BuyBtn->OnClick.Add(this, &CharacterSelectionManagerZorv::OnBuyClicked);
    if (WatchVideoToUnlockBtn)
        WatchVideoToUnlockBtn->OnClick.Add(this, &CharacterSelectionManagerZorv::OnWatchVideoClicked);
}

// Like the two key builders below, this falls back to PlayerType::None without an active hero, so
// it still returns a key.
std::string CharacterSelectionManagerZorv::OwnedKey(int index) const {
    return CharacterSkinChanger::OwnedKeyOf(ActiveHero() ? ActiveHero()->characterType : PlayerType::None, index);
}

std::string CharacterSelectionManagerZorv::VideoWatchedKey(int index) const {
    return CharacterSkinChanger::VideosKeyOf(ActiveHero() ? ActiveHero()->characterType : PlayerType::None, index);
}

std::string CharacterSelectionManagerZorv::SelectedKey() const {
    return CharacterSkinChanger::SelectedKeyOf(ActiveHero() ? ActiveHero()->characterType : PlayerType::None);
}

// The index is checked on each call, so -1 or an index past the end of Heros gives nullptr. The
// pointer leads into Heros and must not be kept across a change to that list.
const CharacterSelectionHeroData* CharacterSelectionManagerZorv::ActiveHero() const {
    return _activeHeroIndex >= 0 && size_t(_activeHeroIndex) < Heros.size() ? &Heros[size_t(_activeHeroIndex)]
                                                                            : nullptr;
}

const CharacterSelectionHeroSkinData* CharacterSelectionManagerZorv::GetSkinData(int skinIndex) const {
    if (!ActiveHero()) return nullptr;
    // Matches by SkinIndex rather than by position; of two entries with the same index the first
    // wins.
    for (const CharacterSelectionHeroSkinData& data : ActiveHero()->SkinDatas)
        if (data.SkinIndex == skinIndex) return &data;
    return nullptr;
}

std::optional<eng::AnimatorStateInfo> CharacterSelectionManagerZorv::GetClipFromStateRuntime(eng::Animator& animator,
                                                                                             const std::string& state) {
    if (state.empty() || !animator.HasState(0, state)) return std::nullopt;
    animator.Play(state, 0, 0);
    // A step of zero seconds lets CurrentState report the state just requested without moving its
    // time on. The animator has been told to play the state even when a length of 0 then gives
    // nullopt.
    animator.Update(0);
    eng::AnimatorStateInfo info = animator.CurrentState(0);
    if (!info.IsName(state) || info.length <= 0) return std::nullopt;
    return info;
}

void CharacterSelectionManagerZorv::ShowCharacterSelection() {
    if (Heros.empty()) return;
    SelectCharacter(Heros.front().characterType);
}

void CharacterSelectionManagerZorv::SelectCharacter(PlayerType character) {
    // Models are shown by type, while the search below takes the first match only. Two entries of
    // one type would both be visible, with the buttons serving just the first.
    for (CharacterSelectionHeroData& hero : Heros)
        if (hero.skinChanger) hero.skinChanger->object().SetActive(hero.characterType == character);
    _activeHeroIndex = -1;
    for (size_t i = 0; i < Heros.size(); ++i)
        if (Heros[i].characterType == character) {
            _activeHeroIndex = int(i);
            break;
        }
    if (!ActiveHero()) return;

    // The row is rebuilt on each choice, even of the same hero; without this the old buttons would
    // stay beside the new ones.
    for (auto& button : activeBtns_)
        if (button) world().Destroy(button->object());
    activeBtns_.clear();
    CharacterSelectionBtn* prefab = CharacterSelectionBtnPrefab.Get();
    if (prefab) {
        for (const CharacterSelectionHeroSkinData& data : ActiveHero()->SkinDatas) {
            eng::Object& copy =
                eng::Instantiate(prefab->object(), SkinBtnsParent ? &SkinBtnsParent->object() : nullptr);
            copy.SetName(fmt::format("Skin{}", data.SkinIndex));
            auto* button = copy.Get<CharacterSelectionBtn>();
            if (button->img && !data.CharacterSprite.empty())
                button->img->texture = eng::LoadUiPicture(world(), data.CharacterSprite);
            SetShown(button->Selector.Get(), false);
            if (auto* ui = copy.Get<eng::UiButton>()) {
                // The click holds a Ref, so it does nothing once the manager is gone, and its own
                // copy of the index, so it does not depend on the loop's data.
                eng::Ref<CharacterSelectionManagerZorv> self(this);
                const int index = data.SkinIndex;
                ui->OnClick.Add(
                    [self, index] {
                        if (auto* manager = self.Get()) manager->SkinSelect(index);
                    },
                    this);
            }
            // The template is inactive, so the copy is switched on only here, after its picture,
            // frame and click are in place.
            copy.SetActive(true);
            activeBtns_.emplace_back(button);
        }
    }
    // The last hero's preview goes with him, or his price and skin index would stand for this one's. A stored
    // index that is no skin of this hero (damaged, or a skin since removed) shows his first one instead.
    _previewIndex = -1;
    // With nothing stored this reads 0, the first skin. A hero without a skin changer is turned
    // away by SkinSelect, and the preview stays at -1.
    const int stored = world().prefs().GetInt(SelectedKey(), 0);
    const CharacterSkinChanger* changer = ActiveHero()->skinChanger.Get();
    SkinSelect(changer && changer->IsValidIndex(stored) ? stored : 0);
}

void CharacterSelectionManagerZorv::SkinSelect(int index) {
    if (!ActiveHero() || !ActiveHero()->skinChanger) return;
    CharacterSkinChanger& changer = *ActiveHero()->skinChanger;
    // A refused index leaves the earlier preview, its frame and the action buttons as they were.
    if (!changer.IsValidIndex(index)) return;
    _previewIndex = index;
    changer.ApplySkin(index, true);
    if (effectSource && CharacterselectClip) effectSource->PlayOneShot(CharacterselectClip);

    // The intro is read by position in the list, as the list is kept in skin index order.
    if (eng::Animator* animator = ActiveHero()->animator.Get();
        animator && size_t(index) < ActiveHero()->SkinDatas.size()) {
        const CharacterSelectionHeroSkinData& data = ActiveHero()->SkinDatas[size_t(index)];
        if (GetClipFromStateRuntime(*animator, data.IntroAnim)) {
            // The check above has already started the state, so it is played again from the start
            // once the model is in place. An offset of (0, 1, 0) puts the model at (0, -1, 0) in
            // its parent.
            animator->transform().SetLocalPosition(-data.AnimStartPosOffset);
            animator->Play(data.IntroAnim, 0, 0);
        }
    }
    RefreshSkinBtnSelectors(index);
    RefreshButtons(index);
}

void CharacterSelectionManagerZorv::RefreshSkinBtnSelectors(int selectedIndex) {
    if (!ActiveHero()) return;
    // Button i belongs to SkinDatas[i], because SelectCharacter makes the buttons in that order.
    // The loop stops at the shorter list, and the frame is matched by SkinIndex, not by i.
    for (size_t i = 0; i < activeBtns_.size() && i < ActiveHero()->SkinDatas.size(); ++i)
        if (CharacterSelectionBtn* button = activeBtns_[i].Get())
            SetShown(button->Selector.Get(), ActiveHero()->SkinDatas[i].SkinIndex == selectedIndex);
}

bool CharacterSelectionManagerZorv::Owned(int index) const {
    const CharacterSelectionHeroSkinData* data = GetSkinData(index);
    // Free skins need no stored record. One with price 0 and 3 videos is not free, so it counts as
    // owned only once its stored value is 1.
    if (data && data->IsFree()) return true;
    return world().prefs().GetInt(OwnedKey(index), 0) == 1;
}

std::string CharacterSelectionManagerZorv::ProgressText(int watched, int needed) const {
    return fmt::format("Watch video <color=yellow><size=20>{}/{}</size></color> to Unlock", watched, needed);
}

// Shows either the select button or the buy and video buttons, never both. It reads ownership from
// the prefs, so call it after any change there.
void CharacterSelectionManagerZorv::RefreshButtons(int index) {
    const CharacterSelectionHeroSkinData* data = GetSkinData(index);
    const bool owned = Owned(index);
    if (SelectBtn) SelectBtn->object().SetActive(owned);
    if (BuyBtn) BuyBtn->object().SetActive(!owned);
    if (WatchVideoToUnlockBtn) WatchVideoToUnlockBtn->object().SetActive(!owned);
    if (CashBarText) {
        SetShown(CashBar.Get(), !owned);
        if (!owned && data) CashBarText->SetText(fmt::format("{} $", data->SkinPrice));
    }
    if (VideoProgressText) {
        VideoProgressText->object().SetActive(!owned);
        if (!owned && data) {
            const int watched = std::max(world().prefs().GetInt(VideoWatchedKey(index), 0), 0);
            // The target is at least 1, the same rule OnVideoWatched unlocks by. A skin with a
            // price but a VideoCount of 0 therefore shows 0/1, and one video unlocks it.
            VideoProgressText->SetText(ProgressText(watched, std::max(data->VideoCount, 1)));
        }
    }
}

void CharacterSelectionManagerZorv::OnSelectClicked() {
    // The preview is -1 until SkinSelect accepts an index, and -1 must not be stored as the
    // equipped skin.
    if (!ActiveHero() || _previewIndex < 0) return;
    world().prefs().SetInt(SelectedKey(), _previewIndex);
    if (ActiveHero()->skinChanger) ActiveHero()->skinChanger->ApplySkin(_previewIndex, false);
    world().prefs().Save();
}

void CharacterSelectionManagerZorv::OnBuyClicked() {
    if (_previewIndex <= 0) return;  // Skin 0 is everyone's and is never sold.
    const CharacterSelectionHeroSkinData* data = GetSkinData(_previewIndex);
    if (!data) return;
    // Exact cash is enough: at a price of 500, a player with 500 buys the skin and -500 goes to
    // UpdateCash, while one with 499 gets the toast.
    if (PlayerEconomyManager::CurrentCash(world()) >= data->SkinPrice) {
        PlayerEconomyManager::UpdateCash(world(), -data->SkinPrice);
        UnlockAndSelect(_previewIndex);
    } else if (ToastManagerZorv* toasts = ToastManagerZorv::instance()) {
        toasts->ShowToast("Not Enough Cash", {1, 1, 1, 1});
    }
}

// Both the purchase and the last video end here. The model already wears the skin from its
// preview, so only the prefs and the buttons change. Ownership has to be written before
// RefreshButtons, which reads it back to swap the buttons.
void CharacterSelectionManagerZorv::UnlockAndSelect(int index) {
    eng::Prefs& prefs = world().prefs();
    prefs.SetInt(OwnedKey(index), 1);
    prefs.SetInt(SelectedKey(), index);
    prefs.Save();
    RefreshButtons(index);
}

void CharacterSelectionManagerZorv::OnWatchVideoClicked() {
    if (_previewIndex <= 0) return;
    // Without an ads manager the click counts as a watched video at once, so the skin can still be
    // unlocked.
    if (!Ads_Manager::instance) {
        OnVideoWatched();
        return;
    }
    // The ad reports back later, when this screen may be gone; the Ref then turns the callback
    // into nothing.
    eng::Ref<CharacterSelectionManagerZorv> self(this);
    Ads_Manager::instance->ShowInterstitialAd([self] {
        if (auto* manager = self.Get()) manager->OnVideoWatched();
    });
}

void CharacterSelectionManagerZorv::OnVideoWatched() {
    const CharacterSelectionHeroSkinData* data = GetSkinData(_previewIndex);
    if (!data) return;
    const int needed = std::max(data->VideoCount, 1);
    eng::Prefs& prefs = world().prefs();
    // A damaged count reads as none watched, and a huge one cannot wrap past the largest integer.
    const int stored = std::max(prefs.GetInt(VideoWatchedKey(_previewIndex), 0), 0);
    // With a VideoCount of 3 and 1 stored, this click stores 2 and the text reads 2/3; the next
    // stores 3 and unlocks the skin.
    const int watched = stored == INT_MAX ? INT_MAX : stored + 1;
    prefs.SetInt(VideoWatchedKey(_previewIndex), watched);
    prefs.Save();
    // The text is capped at the target while the stored count is not: 5 watched of 3 needed reads
    // 3/3.
    if (VideoProgressText) VideoProgressText->SetText(ProgressText(std::min(watched, needed), needed));
    if (watched >= needed) UnlockAndSelect(_previewIndex);
}
