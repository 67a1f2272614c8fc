#pragma once
// The menu's hero and skin screen. It shows one hero at a time with a row of skin buttons; a tap previews the
// skin with the hero's intro pose, and the player equips an owned skin, buys a locked one with cash, or unlocks it
// by watching its number of reward videos. Ownership, video progress and the equipped skin are stored per hero
// type and skin index (see CharacterSkinChanger); the preview itself is not.

#include <optional>
#include <string>
#include <vector>

#include "common/economy/player_type.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "world/menus/character_selection_hero_skin_data.h"

namespace eng {
class AudioSource;
class SoundClip;
class Transform;
class UiButton;
class UiText;
}  // namespace eng
class CharacterSelectionBtn;
class CharacterSkinChanger;

struct CharacterSelectionHeroData {
    eng::Ref<CharacterSkinChanger> skinChanger;
    eng::Ref<eng::Animator> animator;
    PlayerType characterType = PlayerType::None;
    std::vector<CharacterSelectionHeroSkinData> SkinDatas;  ///< In skin index order.

    void Describe(eng::Fields& f);
};

class CharacterSelectionManagerZorv final : public eng::Component {
public:
    eng::Ref<eng::UiButton> SelectBtn;
    eng::Ref<eng::UiButton> BuyBtn;
    eng::Ref<eng::UiButton> WatchVideoToUnlockBtn;
    eng::Ref<eng::Object> CashBar;  ///< The price, shown while the previewed skin is locked.
    eng::Ref<eng::UiText> CashBarText;
    eng::Ref<eng::UiText> VideoProgressText;
    eng::Ref<CharacterSelectionBtn> CharacterSelectionBtnPrefab;  ///< Copied for every skin; an inactive template.
    eng::Ref<eng::Transform> SkinBtnsParent;
    std::vector<CharacterSelectionHeroData> Heros;
    eng::Ref<eng::AudioSource> effectSource;
    eng::SoundClip* CharacterselectClip = nullptr;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    void ShowCharacterSelection();
    void SelectCharacter(PlayerType character);
    /// Previews a skin; the skin buttons call it with their skin index.
    void SkinSelect(int index);
    void OnSelectClicked();
    void OnBuyClicked();
    void OnWatchVideoClicked();

    std::string OwnedKey(int index) const;
    std::string VideoWatchedKey(int index) const;
    std::string SelectedKey() const;
    /// The active hero's data for that skin index; nullptr without a hero or a match.
    const CharacterSelectionHeroSkinData* GetSkinData(int skinIndex) const;
    /// Plays the state from its start and reports it when the animator has it with a clip to play.
    static std::optional<eng::AnimatorStateInfo> GetClipFromStateRuntime(eng::Animator& animator,
                                                                         const std::string& state);

    void RefreshSkinBtnSelectors(int selectedIndex);
    void RefreshButtons(int index);
    void UnlockAndSelect(int index);
    void OnVideoWatched();

    /// The hero shown; nullptr before the first choice.
    const CharacterSelectionHeroData* ActiveHero() const;
    int previewIndex() const { return _previewIndex; }
    const std::vector<eng::Ref<CharacterSelectionBtn>>& activeBtns() const { return activeBtns_; }

private:
    bool Owned(int index) const;
    std::string ProgressText(int watched, int needed) const;

    std::vector<eng::Ref<CharacterSelectionBtn>> activeBtns_;
    int _activeHeroIndex = -1;  ///< In Heros.
    int _previewIndex = -1;
};
