/*
 * Describes the data of held items and picks the pose an item takes in a hand. The four pose
 * getters go through FindItemEquipReferenceData and fall back to the item's own defaults when it
 * finds nothing. ThrowableItemData adds two clips to the same fields.
 */
#include "core/items/equippable_item.h"

#include "core/items/character_id.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::AssetRegistration<EquippableItem> registration("EquippableItem");
eng::AssetRegistration<ThrowableItemData> throwableRegistration("ThrowableItemData");
}  // namespace

void EquippableItem::Describe(eng::Fields& f) {
    Item::Describe(f);
    f("spawnModel", spawnModel);
    f("holderBone", holderBone);
    f("localPositionR", localPositionR, {.unit = "m"});
    f("localRotationR", localRotationR, {.unit = "deg"});
    f("localPositionL", localPositionL, {.unit = "m"});
    f("localRotationL", localRotationL, {.unit = "deg"});
    f("itemEquipReferences", itemEquipReferences);
    f("unEquipDuringActions", unEquipDuringActions);
    f("isDualItem", isDualItem);
    f("overrideController", overrideController);
    f("itemEquippedIdleClip", itemEquippedIdleClip);
    f("itemEquippedIdleClipMask", itemEquippedIdleClipMask);
    // A fraction of the clip, not seconds: 0.25 on a two-second clip is half a second in at normal
    // speed.
    f("itemEnableTime", itemEnableTime, {.min = 0, .max = 1});
    f("equipAudio", equipAudio);
    f("itemDisableTime", itemDisableTime, {.min = 0, .max = 1});
    f("unEquipAudio", unEquipAudio);
    f("equipClip", equipClip);
    f("unEquipClip", unEquipClip);
}

// Prefers an entry matching both character and avatar, then the first with the avatar alone. With
// entries (A, x) and (B, x), character B on avatar x gets the second, character C on x gets the
// first, and anyone on y gets nullptr.
const QM_Core::ItemAttachReference* EquippableItem::FindItemEquipReferenceData(const QM_Core::CharacterID* characterID,
                                                                               std::string_view avatar) const {
    // Without a character id even a matching avatar is ignored, so the getters return the
    // defaults.
    if (!characterID) return nullptr;
    for (const QM_Core::ItemAttachReference& r : itemEquipReferences)
        if (r.characterReference.charcaterId == characterID->id && r.characterReference.avatar == avatar) return &r;
    // This needs its own pass: accepting an avatar match in the first loop could hide an exact
    // match further down the list.
    for (const QM_Core::ItemAttachReference& r : itemEquipReferences)
        if (r.characterReference.avatar == avatar) return &r;
    return nullptr;
}

eng::Vec3 EquippableItem::LocalPositionR(const QM_Core::CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindItemEquipReferenceData(characterID, avatar);
    return r ? r->localPosition : localPositionR;
}

eng::Vec3 EquippableItem::LocalRotationR(const QM_Core::CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindItemEquipReferenceData(characterID, avatar);
    return r ? r->localRotation : localRotationR;
}

// A reference holds one pose, so when one is found this returns the same position as
// LocalPositionR; only the defaults differ by hand.
eng::Vec3 EquippableItem::LocalPositionL(const QM_Core::CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindItemEquipReferenceData(characterID, avatar);
    return r ? r->localPosition : localPositionL;
}

eng::Vec3 EquippableItem::LocalRotationL(const QM_Core::CharacterID* characterID, std::string_view avatar) const {
    auto* r = FindItemEquipReferenceData(characterID, avatar);
    return r ? r->localRotation : localRotationL;
}

void ThrowableItemData::Describe(eng::Fields& f) {
    // The base fields come first, and without this call a throwable would lose its equip settings.
    EquippableItem::Describe(f);
    f("aimAnimation", aimAnimation);
    f("throwAnimation", throwAnimation);
}

}  // namespace QM_ThirdPerson
