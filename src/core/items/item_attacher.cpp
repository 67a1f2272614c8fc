/*
 * Builds, hides and removes the body copies of a character's items. AttachedItems, keyed by
 * equipment slot, is the shared state: AttachItem frees the slot, builds a copy by the skinned or
 * the bone path and stores a record of the objects made, which ActiveAttachedItem uses to hide or
 * show the copy and DettachItem to destroy it. OnCreate has to run first, since it finds the
 * renderer, animator and equipper the other methods rely on.
 */
#include "core/items/item_attacher.h"

#include <filesystem>

#include "common/game_debug_zorv.h"
#include "core/items/character_id.h"
#include "core/items/i_item_equipper.h"
#include "core/items/item.h"
#include "core/items/item_category.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<ItemAttacher> registration("ItemAttacher");

constexpr const char* kHolderParentName = "Holder Parent";
constexpr const char* kAttachPointName = "QM_Attach";

void SetShown(const eng::Ref<eng::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Gather(eng::Transform& t, std::vector<eng::Transform*>& out) {
    out.push_back(&t);
    for (eng::Object* child : t.object().children())
        Gather(child->transform(), out);
}

// Looks one level down only, so a same-named object further along the skeleton is not taken for
// this bone's own.
eng::Object* DirectChild(eng::Object& parent, std::string_view name) {
    for (eng::Object* child : parent.children())
        if (child->name() == name && !child->IsDestroyed()) return child;
    return nullptr;
}

}  // namespace

void ItemHolderSlot::Describe(eng::Fields& f) {
    f("equipmentSlotIndex", equipmentSlotIndex, {.min = -1});
    f("objectsToDisable", objectsToDisable);
}

void ItemAttacher::Describe(eng::Fields& f) {
    f("itemHolderSlots", itemHolderSlots);
}

void ItemAttacher::OnCreate() {
    characterSMR.Reset(GetInChildren<eng::SkinnedMeshRenderer>());
    if (!characterSMR) characterSMR.Reset(GetInChildren<eng::SkinnedMeshRenderer>(true));
    ItemEquipper.Reset(Get<IItemEquipper>());
    animator.Reset(Get<eng::Animator>());
    SaveCharacterBones();
}

// Keeps only bones that the renderer uses and whose names occur at or below its root bone. When
// transforms share a name, the first in Gather's parent-before-child order is stored. The map is
// cleared first, so without a renderer or root bone it ends up empty, and AttachSkinned then tries
// again.
void ItemAttacher::SaveCharacterBones() {
    characterBones.clear();
    if (!characterSMR || !characterSMR->rootBone) return;
    std::vector<eng::Transform*> gathered;
    Gather(*characterSMR->rootBone, gathered);
    for (const eng::Ref<eng::Transform>& bone : characterSMR->bones) {
        if (!bone) continue;
        const std::string& boneName = bone->object().name();
        if (characterBones.contains(boneName)) continue;
        for (eng::Transform* t : gathered)
            if (t->object().name() == boneName) {
                characterBones[boneName].Reset(t);
                break;
            }
    }
}

eng::Transform* ItemAttacher::FindBoneByName(eng::Transform*, std::string_view boneName) const {
    auto found = characterBones.find(boneName);
    return found == characterBones.end() ? nullptr : found->second.Get();
}

const ItemHolderSlot* ItemAttacher::FindHolderSlot(int equipmentSlotIndex) const {
    for (const ItemHolderSlot& slot : itemHolderSlots)
        if (slot.equipmentSlotIndex == equipmentSlotIndex) return &slot;
    return nullptr;
}

// Searches by item, not by slot, so another item in the same slot is never returned. The pointer
// leads into the map and is valid until that entry is erased.
AttachedItem* ItemAttacher::FindRecord(const Item& item) {
    for (auto& [slot, record] : AttachedItems)
        if (record.item == &item) return &record;
    return nullptr;
}

std::string ItemAttacher::Avatar() const {
    // A body is known by the controller that animates it: offsets made for one fit every character it drives.
    return animator && animator->controller ? animator->controller->path() : std::string();
}

void ItemAttacher::AttachItem(Item& item, bool disableItemAfterAttach) {
    if (!item.Equippable() || !item.attachOnBody || item.ModelToAttach().empty()) return;
    const ItemHolderSlot* holderSlot = FindHolderSlot(item.equipmentSlotIndex);

    if (auto occupied = AttachedItems.find(item.equipmentSlotIndex); occupied != AttachedItems.end()) {
        // Already worn: the copy stays as it is and no event is raised.
        if (occupied->second.item == &item) return;
        // Passing false leaves the slot's parts hidden, since the new item hides the same ones.
        // The call also erases the old entry, so occupied must not be used after it.
        if (occupied->second.item) DettachItem(*occupied->second.item, false);
    }

    AttachedItem record;
    record.item = &item;
    eng::Object* model = item.isSkinnedMesh ? AttachSkinned(item) : AttachOnBone(item, record);
    // No model means no record and no OnItemAttach.
    if (!model) return;
    record.itemModel.Reset(model);

    if (holderSlot)
        for (const eng::Ref<eng::Object>& part : holderSlot->objectsToDisable)
            SetShown(part, false);
    AttachedItems[item.equipmentSlotIndex] = record;
    if (disableItemAfterAttach) SetShown(record.itemHolder ? record.itemHolder : record.itemModel, false);
    OnItemAttach.Raise(&item);
}

eng::Object* ItemAttacher::AttachSkinned(Item& item) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* copy = content ? content->Instantiate(item.modelPrefab, &object()) : nullptr;
    if (!copy) {
        GameDebugZorv::LogWarning("[ItemAttacher] {}: no model {} to wear", name(), item.modelPrefab);
        return nullptr;
    }
    auto* renderer = copy->GetInChildren<eng::SkinnedMeshRenderer>(true);
    if (!renderer) {
        GameDebugZorv::LogWarning("[ItemAttacher] {}: {} has no skinned mesh", name(), item.modelPrefab);
        world().Destroy(*copy);
        return nullptr;
    }
    // Tries again in case the renderer or its root bone was not yet set in OnCreate.
    if (characterBones.empty()) SaveCharacterBones();
    if (characterSMR) renderer->rootBone = characterSMR->rootBone;
    // The mesh's weights refer to bones by position in this list, so each entry is swapped in
    // place for the character's bone of the same name. An entry the character lacks becomes null;
    // removing it would shift the ones after it.
    for (eng::Ref<eng::Transform>& bone : renderer->bones) {
        eng::Transform* own = bone ? FindBoneByName(nullptr, bone->object().name()) : nullptr;
        bone.Reset(own);
    }
    eng::Object& body = renderer->object();
    // A mesh on the template's own root is the body copy itself: there is no rest of the copy to destroy.
    if (&body != copy) {
        // The body moves out before the rest of the copy is destroyed, or it would go with its
        // parent.
        body.SetParent(&object(), true);
        world().Destroy(*copy);
    }
    const CharacterID* id = Get<CharacterID>();
    body.transform().SetLocalPosition(item.ItemLocalPosition(id, Avatar()));
    body.transform().SetLocalEulerAngles(item.ItemLocalRotation(id, Avatar()));
    return &body;
}

eng::Object* ItemAttacher::AttachOnBone(Item& item, AttachedItem& record) {
    eng::Transform* bone = animator ? animator->GetBone(item.attachBone) : nullptr;
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    if (!bone || !content) {
        GameDebugZorv::LogWarning("[ItemAttacher] {}: no bone to wear {} on", name(), item.name);
        return nullptr;
    }
    const CharacterID* id = Get<CharacterID>();
    const std::string avatar = Avatar();

    eng::Object* physicsObject = item.usePhysicsForAttachedItem ? MakePhysicsObject(item, *bone) : nullptr;

    eng::Object* holderParent = nullptr;
    if (item.hasHolder && !item.holderPrefab.empty()) {
        // This parent sits exactly at the bone, so holder and model each take their own offset
        // from it. It stays even if the holder template yields nothing, and the model then hangs
        // on it alone.
        holderParent = &world().CreateObject(kHolderParentName, &bone->object());
        holderParent->transform().SetLocalPose(eng::Vec3(0), eng::Identity());
        if (eng::Object* holder = content->Instantiate(item.holderPrefab, holderParent)) {
            holder->transform().SetLocalPosition(item.HolderLocalPosition(id, avatar));
            holder->transform().SetLocalEulerAngles(item.HolderLocalRotation(id, avatar));
        }
    }

    // The holder parent wins over the physics object, and the bare bone is the last choice.
    eng::Object* parent = holderParent ? holderParent : physicsObject ? physicsObject : &bone->object();
    eng::Object* model = content->Instantiate(item.ModelToAttach(), parent);
    if (!model) {
        GameDebugZorv::LogWarning("[ItemAttacher] {}: no model {} to wear", name(), item.ModelToAttach());
        // No record will hold these objects for DettachItem to destroy, so they are removed here.
        if (holderParent) world().Destroy(*holderParent);
        if (physicsObject) world().Destroy(*physicsObject);
        return nullptr;
    }
    model->transform().SetLocalPosition(item.ItemLocalPosition(id, avatar));
    model->transform().SetLocalEulerAngles(item.ItemLocalRotation(id, avatar));

    record.itemHolder.Reset(holderParent);
    record.parentObject.Reset(physicsObject ? physicsObject : holderParent);
    return model;
}

eng::Object* ItemAttacher::MakePhysicsObject(const Item& item, eng::Transform& bone) {
    const std::string& path = item.overridePhysicsPrefab ? item.physicsPrefab : std::string(kAttachmentPhysicsPath);
    // Used below without a null check: AttachOnBone has already returned when there is no library.
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    // Missing, the model hangs on the bone or holder.
    if (path.empty() || !std::filesystem::exists(content->root() / (path + ".json"))) return nullptr;
    eng::Object* physicsObject = content->Instantiate(path);
    if (!physicsObject) return nullptr;
    auto* joint = physicsObject->Get<eng::Joint>();
    if (!joint) return physicsObject;  // Unjointed, it stays where it was made, and the model hangs on it.

    physicsObject->SetParent(&bone.object(), false);
    physicsObject->transform().SetLocalPose(eng::Vec3(0), eng::Identity());
    // Jointed items on the same bone share one attach point: the first creates it and later ones
    // find it by name, as DettachItem does not destroy it. Its body is kinematic, so the pull of
    // the joint does not move it.
    eng::Object* attachPoint = DirectChild(bone.object(), kAttachPointName);
    if (!attachPoint) {
        attachPoint = &world().CreateObject(kAttachPointName, &bone.object());
        attachPoint->transform().SetLocalPose(eng::Vec3(0), eng::Identity());
        attachPoint->Add<eng::RigidBody>().isKinematic = true;
    }
    joint->connectedBody.Reset(attachPoint->Get<eng::RigidBody>());
    return physicsObject;
}

void ItemAttacher::DettachItem(Item& item, bool enableDefaultItems) {
    if (AttachedItem* found = FindRecord(item)) {
        // A copy, because the entry is erased while its references are still needed to destroy the
        // objects.
        AttachedItem record = *found;
        if (record.isEquipped && ItemEquipper) {
            if (DefaultItem)
                ItemEquipper->EquipItem(DefaultItem, false);
            else
                ItemEquipper->UnEquipItem(false, false);
        }
        // Looks the entry up again instead of using found, so nothing here depends on the map
        // staying unchanged during the equipper call.
        for (auto it = AttachedItems.begin(); it != AttachedItems.end(); ++it)
            if (it->second.item == &item) {
                AttachedItems.erase(it);
                break;
            }
        // The holder goes too: it hangs on the bone beside a physics object, not under it.
        for (const eng::Ref<eng::Object>& part : {record.itemModel, record.parentObject, record.itemHolder})
            if (part) world().Destroy(*part);
        if (enableDefaultItems)
            if (const ItemHolderSlot* slot = FindHolderSlot(item.equipmentSlotIndex))
                for (const eng::Ref<eng::Object>& hidden : slot->objectsToDisable)
                    SetShown(hidden, true);
    }
    OnItemDettach.Raise(&item);
}

void ItemAttacher::ActiveAttachedItem(Item& item, bool activate) {
    AttachedItem* record = FindRecord(item);
    if (!record) return;
    // Hiding the copy means the item is in the hands; DettachItem reads this flag to decide
    // whether the hands must change too.
    record->isEquipped = !activate;
    SetShown(record->itemHolder ? record->itemHolder : record->itemModel, activate);
}

Item* ItemAttacher::GetAttachedItem(int equipmentSlot) const {
    auto found = AttachedItems.find(equipmentSlot);
    return found == AttachedItems.end() ? nullptr : found->second.item;
}

float ItemAttacher::GetTotalDefense() const {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    const ItemCategory* armor = content ? content->Load<ItemCategory>(kArmorCategoryPath) : nullptr;
    if (!armor) return 0;
    float total = 0;
    // Categories are compared by address, so an item counts only if it points to the very object
    // Load returned. Hidden copies count as well. A chest piece with 12.5 and a helmet with 4 give
    // 16.5, and an armour item without the attribute adds 0.
    for (const auto& [slot, record] : AttachedItems)
        if (record.item && record.item->category == armor) total += record.item->GetAttributeValue<float>("defense");
    return total;
}

}  // namespace QM_Core
