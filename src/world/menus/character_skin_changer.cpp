/*
 * Dresses a hero rig by switching groups of scene objects on and off. Start-up, stepping and
 * lookup by name end in ApplySkin, which swaps the visible objects, remembers the index, raises
 * the event and plays the effect. Stepping and lookup make temporary changes, so they leave the
 * stored index alone.
 */
#include "world/menus/character_skin_changer.h"

#include <fmt/format.h>

#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<CharacterSkinChanger> registration("CharacterSkinChanger");
}  // namespace

void SkinEntry::Describe(eng::Fields& f) {
    f("skinName", skinName);
    f("items", items);
}

void CharacterSkinChanger::Describe(eng::Fields& f) {
    f("character", character);
    f("skins", skins);
    f("skinchangeParticle", skinchangeParticle);
    f("OnSkinChanged", OnSkinChanged);
    f.Method("NextSkin", &CharacterSkinChanger::NextSkin);
    f.Method("PreviousSkin", &CharacterSkinChanger::PreviousSkin);
    f.Method("ApplySkinByName", &CharacterSkinChanger::ApplySkinByName);
}

std::string CharacterSkinChanger::SelectedKeyOf(PlayerType hero) {
    return fmt::format("{}_SelectedSkin", eng::NameOf(hero));
}

std::string CharacterSkinChanger::OwnedKeyOf(PlayerType hero, int index) {
    return fmt::format("{}_Owned_{}", eng::NameOf(hero), index);
}

std::string CharacterSkinChanger::VideosKeyOf(PlayerType hero, int index) {
    return fmt::format("{}_Videos_{}", eng::NameOf(hero), index);
}

// With nothing stored, skin 0 is put on. The initial index of -1 is what lets it pass ApplySkin's
// check for a skin already shown.
void CharacterSkinChanger::OnStart() {
    // A stored index outside the list (damaged, or a skin since removed) leaves the rig as the scene built it.
    ApplySkin(world().prefs().GetInt(SaveKey(), 0), false);
}

void CharacterSkinChanger::ApplySkin(int index, bool isTemp) {
    if (!IsValidIndex(index) || index == _currentSkinIndex) return;
    _currentSkinIndex = index;
    // Hiding comes before showing, so an object listed in both the old and the new skin ends up
    // visible.
    for (const SkinEntry& skin : skins)
        for (const auto& item : skin.items)
            if (item) item->SetActive(false);
    const SkinEntry& chosen = skins[size_t(index)];
    for (const auto& item : chosen.items)
        if (item) item->SetActive(true);
    if (!isTemp) world().prefs().SetInt(SaveKey(), index);
    // Raised after the index is updated, so a listener that asks for CurrentSkin gets the new
    // entry.
    OnSkinChanged.Raise(chosen);
    if (eng::ParticleSystem* particle = skinchangeParticle.Get()) {
        particle->object().SetActive(true);
        particle->Play();
        // Changes at 0 s and 2 s hide the effect at 5 s; without the cancel, the first call would
        // hide it at 3 s.
        CancelCall("TurnOffParticle");
        CallLater("TurnOffParticle", kParticleSeconds, &CharacterSkinChanger::TurnOffParticle);
    }
}

std::string CharacterSkinChanger::SaveKey() const {
    return SelectedKeyOf(character);
}

bool CharacterSkinChanger::IsSkinUnlocked(int index) const {
    if (!IsValidIndex(index)) return false;
    if (index == 0) return true;
    return world().prefs().GetInt(OwnedKeyOf(character, index), 0) == 1;
}

void CharacterSkinChanger::NextSkin() {
    if (skins.empty()) return;
    const int count = int(skins.size());
    // Wraps past the end: with 4 skins, index 3 gives (3 + 1 + 4) % 4 = 0.
    ApplySkin((_currentSkinIndex + 1 + count) % count, true);
}

void CharacterSkinChanger::PreviousSkin() {
    if (skins.empty()) return;
    const int count = int(skins.size());
    // The added count keeps the left side of % from going negative at index 0: with 4 skins, (4 +
    // 0 - 1 + 4) % 4 = 3.
    ApplySkin((count + _currentSkinIndex - 1 + count) % count, true);
}

// The first match wins when names repeat, and an unknown name changes nothing.
void CharacterSkinChanger::ApplySkinByName(const std::string& skinName) {
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].skinName == skinName) {
            ApplySkin(int(i), true);
            return;
        }
}

const SkinEntry* CharacterSkinChanger::CurrentSkin() const {
    return IsValidIndex(_currentSkinIndex) ? &skins[size_t(_currentSkinIndex)] : nullptr;
}

void CharacterSkinChanger::TurnOffParticle() {
    if (eng::ParticleSystem* particle = skinchangeParticle.Get()) particle->object().SetActive(false);
}
