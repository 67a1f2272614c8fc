/*
 * Shows one figure drawn from a list and reports to EnvSkinPropManagerZorv when a matching hero
 * enters or leaves the trigger. HeroOf filters both events, so colliders of other characters never
 * reach the manager. CurrentSkinIndex is set together with the shown figure, and the manager reads
 * it to apply the skin.
 */
#include "world/props/env_player_skin_prop.h"

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "world/menus/character_skin_changer.h"
#include "world/props/env_skin_prop_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnvPlayerSkinProp> registration("EnvPlayerSkinProp");
}

void EnvPlayerSkinProp::Describe(eng::Fields& f) {
    f("heroCharacter", heroCharacter);
    f("SkinPropsData", SkinPropsData);
    f("CurrentSkinIndex", CurrentSkinIndex);
}

void EnvPlayerSkinProp::OnEnable() {
    RandomSkinOn();
}

void EnvPlayerSkinProp::RandomSkinOn() {
    // The figure from the last draw may still be on, so all go off before a new one is chosen.
    for (auto& entry : SkinPropsData)
        if (entry.Skin) entry.Skin->SetActive(false);
    if (SkinPropsData.empty()) return;
    // A stream of its own: a stand switched on or off never shifts the draws of the fights and games around it.
    eng::Random& random = world().random("props");
    // The upper bound is excluded, so three entries give 0, 1 or 2. The empty list has to return
    // before this draw.
    const EnvSkinPropsData& shown = SkinPropsData[size_t(random.Range(0, int(SkinPropsData.size())))];
    if (shown.Skin) shown.Skin->SetActive(true);
    // This is the entry's own skin number, not its place in SkinPropsData: an entry at position 0
    // with Index 4 stores 4.
    CurrentSkinIndex = shown.Index;
}

eng::Object* EnvPlayerSkinProp::HeroOf(eng::Collider& other) const {
    auto* controller = other.object().GetInParent<QM_Core::PlayerController>();
    if (!controller) return nullptr;
    auto* skins = controller->GetInChildren<CharacterSkinChanger>();
    if (!skins || skins->character != heroCharacter) return nullptr;
    // The controller's object is returned, not the collider's, since the manager searches its
    // children for the CharacterSkinChanger.
    return &controller->object();
}

void EnvPlayerSkinProp::OnTriggerEnter(eng::Collider& other) {
    eng::Object* hero = HeroOf(other);
    EnvSkinPropManagerZorv* manager = EnvSkinPropManagerZorv::Instance();
    if (hero && manager) manager->OnPlayerEnter(*hero, *this);
}

void EnvPlayerSkinProp::OnTriggerExit(eng::Collider& other) {
    eng::Object* hero = HeroOf(other);
    EnvSkinPropManagerZorv* manager = EnvSkinPropManagerZorv::Instance();
    if (hero && manager) manager->OnPlayerExit(*hero, *this);
}

}  // namespace OpenWorldZorv
