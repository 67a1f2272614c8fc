#pragma once
// The skin switcher on every hero rig. A skin is a set of objects inside the rig shown together while every other
// skin's objects are hidden. The rig puts on the skin stored for its hero type when it starts, so a skin equipped
// in the menu is worn in the city too.
//
// Stored: "{hero}_SelectedSkin" (the equipped index) and "{hero}_Owned_{index}" (1 once bought or unlocked).

#include <string>
#include <vector>

#include "common/economy/player_type.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class ParticleSystem;
}

struct SkinEntry {
    std::string skinName;
    std::vector<eng::Ref<eng::Object>> items;  ///< Shown while this skin is worn; missing ones are skipped.

    void Describe(eng::Fields& f);
};

class CharacterSkinChanger final : public eng::Component {
public:
    static constexpr float kParticleSeconds = 3;  ///< Game s the change effect stays shown.

    PlayerType character = PlayerType::None;
    std::vector<SkinEntry> skins;  ///< In index order.
    eng::Ref<eng::ParticleSystem> skinchangeParticle;
    eng::Event<const SkinEntry&> OnSkinChanged;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    /// The one way a skin changes. Nothing for an index outside the list or the one shown; a temporary change
    /// (a preview, a skin worn until the scene is left) is not stored.
    void ApplySkin(int index, bool isTemp);
    /// "Gangster_SelectedSkin" for the Gangster.
    std::string SaveKey() const;
    /// Skin 0 always; others once stored as owned.
    bool IsSkinUnlocked(int index) const;
    void NextSkin();
    void PreviousSkin();
    void ApplySkinByName(const std::string& skinName);
    bool IsValidIndex(int index) const { return index >= 0 && index < int(skins.size()); }
    /// The entry shown; nullptr before the first change.
    const SkinEntry* CurrentSkin() const;
    void TurnOffParticle();

    int currentSkinIndex() const { return _currentSkinIndex; }

    /// "{hero}_SelectedSkin", "{hero}_Owned_{index}", "{hero}_Videos_{index}".
    static std::string SelectedKeyOf(PlayerType hero);
    static std::string OwnedKeyOf(PlayerType hero, int index);
    static std::string VideosKeyOf(PlayerType hero, int index);

private:
    int _currentSkinIndex = -1;
};
