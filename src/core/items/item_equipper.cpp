/*
 * Runs the change of held items as routines. Equip has the old item put away, waits for the flags
 * to clear, fills the hand holders through SetItem and then shows the new item. Showing and hiding
 * are PendingStep objects shared between the routine, the clip's timed action and FinishSwitch:
 * whichever comes first does the work and the others find it done. IsEquippingItem and
 * IsUnEquippingItem act as the lock between switches, so a path that sets one must also clear it,
 * or later requests are refused.
 */
#include "core/items/item_equipper.h"

#include <algorithm>

#include "common/game_debug_zorv.h"
#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/character_id.h"
#include "core/items/equip_hotspot.h"
#include "core/items/equip_settings.h"
#include "core/items/equippable_item.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/equippable_item_object.h"
#include "core/items/item_attacher.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<ItemEquipper> registration("ItemEquipper");

constexpr const char* kNoObjectWarning = "Cannot equip item because the ItemObject is null.";

// A null bone gives a null holder, and SpawnItem then refuses to fill that hand.
EquippableItemHolder* HolderAtOrBelow(eng::Transform* bone) {
    return bone ? bone->object().GetInChildren<EquippableItemHolder>(true) : nullptr;
}

/// The holder nearest above an object, the object itself included.
EquippableItemHolder* NearestHolder(eng::Object& object) {
    // Walks up from the object itself, so with nested holders the innermost one wins. SpawnItem
    // uses this to tell whose item an object is.
    for (eng::Object* o = &object; o; o = o->parent())
        if (auto* holder = o->Get<EquippableItemHolder>()) return holder;
    return nullptr;
}

void SetShown(EquippableItemObject* item, bool shown) {
    if (item) item->object().SetActive(shown);
}

}  // namespace

// done is set before the step runs. A callback inside the step may drop the item and so reach
// FinishSwitch, which runs the same step again; it must find it done.
void ItemEquipper::PendingStep::Run() {
    if (done) return;
    done = true;
    if (step) step();
}

void ItemEquipper::Describe(eng::Fields& f) {
    f("equippableItems", equippableItems);
    f("ChangeAbleItems", ChangeAbleItems);
    f("EquippedItem", EquippedItem);
    f("IsCurrentItemUnusable", IsCurrentItemUnusable);
    f("IsEquippingItem", IsEquippingItem);
    f("IsUnEquippingItem", IsUnEquippingItem);
    f("PreventItemSwitching", PreventItemSwitching);
    f("PreventItemUnEquip", PreventItemUnEquip);
    f("InterruptItemSwitching", InterruptItemSwitching);
    f("defaultStartItems", defaultStartItems);
    f("currentIndex", currentIndex, {.min = 0});
    f.Method("NextItem", &ItemEquipper::NextItem);
    f.Method("PreviousItem", &ItemEquipper::PreviousItem);
}

// The character ID is added when the object has none. The other parts are optional, so code that
// uses them tests for them first. The hand holders are looked up once here, through the bone
// mapper.
void ItemEquipper::OnCreate() {
    Animator.Reset(Get<eng::Animator>());
    animGraph.Reset(Get<QM_Core::AnimGraph>());
    itemAttacher.Reset(Get<QM_Core::ItemAttacher>());
    boneMapper.Reset(Get<QM_Core::BoneMapper>());
    QM_Core::CharacterID* id = Get<QM_Core::CharacterID>();
    if (!id) id = &object().Add<QM_Core::CharacterID>();
    CharacterId.Reset(id);
    if (QM_Core::BoneMapper* bones = boneMapper.Get()) {
        LeftHandHolder.Reset(HolderAtOrBelow(bones->GetBone(QM_Core::BoneType::LeftHand)));
        RightHandHolder.Reset(HolderAtOrBelow(bones->GetBone(QM_Core::BoneType::RightHand)));
    }
}

void ItemEquipper::OnDisable() {
    // Deactivation ends the switch's routine for good: finish its step here, or the flags would refuse every
    // later switch.
    if (!object().activeInHierarchy()) FinishSwitch();
}

// Both routines are stopped first, so that neither resumes after its work has been finished here.
// An Equip that is still waiting for the old item to go has not set its flag yet: it just ends,
// and its item is not taken. One that is past that point has its enable step run and counts as
// complete.
void ItemEquipper::FinishSwitch() {
    StopRoutine(equipRoutine_);
    StopRoutine(unEquipRoutine_);
    if (IsUnEquippingItem) {
        if (pendingDisable_) pendingDisable_->Run();
        pendingDisable_.reset();
        IsUnEquippingItem = false;
        OnUnEquipComplete.Raise();
    }
    if (IsEquippingItem) {
        if (pendingEnable_) pendingEnable_->Run();
        pendingEnable_.reset();
        IsEquippingItem = false;
        // Taken out before the event is raised, so that no item is marked as being equipped while
        // the listeners run.
        EquippableItem* item = std::exchange(equippingItem_, nullptr);
        OnEquipComplete.Raise(item);
    }
}

EquippableItemObject* ItemEquipper::EquippedItemRight() const {
    return RightHandHolder ? RightHandHolder->currentItem.Get() : nullptr;
}

EquippableItemObject* ItemEquipper::EquippedItemLeft() const {
    return LeftHandHolder ? LeftHandHolder->currentItem.Get() : nullptr;
}

// Answers with one object even for a dual item: the right one when holderBone is the right hand,
// otherwise the left one.
EquippableItemObject* ItemEquipper::EquippedItemObject() const {
    if (EquippedItem && EquippedItem->holderBone == eng::Bone::RightHand) return EquippedItemRight();
    return EquippedItemLeft();
}

// The path of the animator's controller is the key with which SetItem asks for an item's hand
// offsets; it is empty without an animator or controller.
std::string ItemEquipper::Avatar() const {
    return Animator && Animator->controller ? Animator->controller->path() : std::string();
}

void ItemEquipper::EquipItem(EquippableItem* itemData, bool playEquipAnimation, Callback onItemEnabled,
                             Callback onPrevItemDisabled, EquippableItemObject* itemObject) {
    // Equip makes the same tests, but they are needed here too: starting a routine that ends at
    // once would overwrite equipRoutine_, and FinishSwitch could no longer stop the switch that is
    // running.
    if (!itemData || itemData == EquippedItem || PreventItemSwitching || IsChangingItem()) return;
    equipRoutine_ =
        StartRoutine(Equip(itemData, playEquipAnimation, std::move(onItemEnabled), std::move(onPrevItemDisabled),
                           eng::Ref<EquippableItemObject>(itemObject), false));
}

eng::Routine ItemEquipper::Equip(EquippableItem* itemData, bool playEquipAnimation, Callback onItemEnabled,
                                 Callback onPrevItemDisabled, eng::Ref<EquippableItemObject> itemObject,
                                 bool dropItem) {
    if (!itemData || itemData == EquippedItem || PreventItemSwitching || IsEquippingItem || IsUnEquippingItem)
        co_return;

    // Only one item per equipment slot is carried here, so the first carried item of the same slot
    // has to go. With C held and A carried in slot 2, equipping B of slot 2 puts C away, takes A
    // into the hand, drops A and then takes B.
    if (EquipSettings::i && EquipSettings::i->equipItemsBasedOnSlot && !dropItem) {
        auto sameSlot = std::find_if(equippableItems.begin(), equippableItems.end(), [&](EquippableItem* carried) {
            return carried && carried->equipmentSlotIndex == itemData->equipmentSlotIndex;
        });
        if (sameSlot != equippableItems.end() && *sameSlot != itemData) {
            EquippableItem* previous = *sameSlot;
            // DropItem acts on the held item only, so a merely carried one is first brought into
            // the hand. The last argument makes the nested call skip this branch, which ends the
            // recursion.
            if (previous != EquippedItem) co_await Equip(previous, false, {}, {}, {}, true);
            DropItem(previous, false);
            if (itemAttacher) itemAttacher->DettachItem(*previous, true);
            // The drop's disable step empties both holders and clears EquippedItem. Were the new
            // item put in before that, the step would clear it as well.
            co_await eng::Until([this] { return !IsUnEquippingItem; });
        }
    }

    if (itemAttacher) itemAttacher->AttachItem(*itemData, true);

    if (EquippedItem) {
        // Runs as a routine of its own with its handle kept, so that FinishSwitch can stop it as
        // well as this one.
        unEquipRoutine_ = StartRoutine(UnEquipItemAsync(playEquipAnimation, false, std::move(onPrevItemDisabled)));
        co_await eng::Until([this] { return !IsEquippingItem && !IsUnEquippingItem; });
    }
    if (InterruptItemSwitching) {
        // Not taken after all: a carried item hangs on the body again rather than staying hidden.
        const bool carried =
            std::find(equippableItems.begin(), equippableItems.end(), itemData) != equippableItems.end();
        if (itemAttacher && carried) itemAttacher->UnEquipItem(*itemData);
        co_return;
    }

    // Set only once the old item is away, because UnEquipItemAsync refuses to run while this flag
    // is up.
    IsEquippingItem = true;
    // Kept for FinishSwitch, which needs the item for OnEquipComplete when this routine is cut
    // short.
    equippingItem_ = itemData;
    SetItem(itemData, itemObject.Get());
    std::shared_ptr<PendingStep> enable = MakeEnableStep(itemData, playEquipAnimation, std::move(onItemEnabled));
    pendingEnable_ = enable;

    // The item counts as held before its clip starts, so listeners of OnEquip already find it in
    // EquippedItem, even if its object is not shown yet.
    EquippedItem = itemData;
    OnEquip.Raise(itemData);

    if (playEquipAnimation && itemData->equipClip.clip && animGraph) {
        std::vector<QM_Core::ActionData> actions;
        actions.emplace_back(itemData->itemEnableTime, [enable] { enable->Run(); });
        co_await animGraph->CrossfadeAsync(itemData->equipClip.clip, &itemData->equipClip, false, false, true,
                                           QM_Core::Mask::Arm, false, 0.2f, 0.2f, 1, {}, {}, false, std::move(actions));
    } else {
        enable->Run();
    }
    // Covers a clip that ends before itemEnableTime is reached. If the timed action has already
    // run the step, this does nothing.
    enable->Run();
    if (pendingEnable_ == enable) pendingEnable_.reset();
    equippingItem_ = nullptr;
    OnEquipComplete.Raise(itemData);
    IsEquippingItem = false;
}

std::shared_ptr<ItemEquipper::PendingStep> ItemEquipper::MakeEnableStep(EquippableItem* itemData,
                                                                        bool playEquipAnimation,
                                                                        Callback onItemEnabled) {
    auto step = std::make_shared<PendingStep>();
    step->step = [this, itemData, playEquipAnimation, onItemEnabled = std::move(onItemEnabled)] {
        EnableItem(itemData, playEquipAnimation);
        if (onItemEnabled) onItemEnabled();
    };
    return step;
}

void ItemEquipper::EnableItem(EquippableItem* itemData, bool playEquipAnimation) {
    if (!itemData) return;
    if (itemData->isDualItem) {
        SetShown(EquippedItemRight(), true);
        SetShown(EquippedItemLeft(), true);
    } else {
        SetShown(itemData->holderBone == eng::Bone::RightHand ? EquippedItemRight() : EquippedItemLeft(), true);
    }
    // Started on the graph and not awaited, so the item shows without waiting for the controller
    // change.
    if (itemData->overrideController && animGraph)
        animGraph->StartRoutine(
            animGraph->UpdateOverrideControllerAsync(itemData->overrideController, playEquipAnimation));
    if (itemAttacher) itemAttacher->EquipItem(*itemData);
}

// Guards ordinary requests to put the item away. DropItem goes past it for an item with a model,
// so a drop works even while PreventItemUnEquip is set.
bool ItemEquipper::CanUnEquip(bool forced) const {
    if (!EquippedItem) return false;
    return forced || (!IsEquippingItem && !IsUnEquippingItem && !PreventItemUnEquip);
}

void ItemEquipper::UnEquipItem(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled) {
    if (!CanUnEquip(false)) return;
    if (!object().activeInHierarchy()) {
        UnEquipAtOnce(dropItem, std::move(onItemDisabled));
        return;
    }
    unEquipRoutine_ = StartRoutine(UnEquipItemAsync(playUnEquipAnimation, dropItem, std::move(onItemDisabled)));
}

eng::Routine ItemEquipper::UnEquipItemAsync(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled) {
    // Tested again because Equip starts this routine directly. A refused request ends without
    // events and without calling onItemDisabled.
    if (!CanUnEquip(false)) co_return;
    if (!object().activeInHierarchy()) {
        UnEquipAtOnce(dropItem, std::move(onItemDisabled));
        co_return;
    }
    co_await PutAway(playUnEquipAnimation, dropItem, std::move(onItemDisabled));
}

// The caller must make sure that an item is held, since its clip is read without a null test. The
// item is kept in a local because the disable step clears EquippedItem.
eng::Routine ItemEquipper::PutAway(bool playUnEquipAnimation, bool dropItem, Callback onItemDisabled) {
    EquippableItem* item = EquippedItem;
    IsUnEquippingItem = true;
    std::shared_ptr<PendingStep> disable =
        MakeDisableStep(item, playUnEquipAnimation, dropItem, std::move(onItemDisabled));
    pendingDisable_ = disable;
    OnUnEquip.Raise();

    if (playUnEquipAnimation && item->unEquipClip.clip && animGraph) {
        std::vector<QM_Core::ActionData> actions;
        actions.emplace_back(item->itemDisableTime, [disable] { disable->Run(); });
        co_await animGraph->CrossfadeAsync(item->unEquipClip.clip, &item->unEquipClip, false, false, true,
                                           QM_Core::Mask::Arm, false, 0.2f, 0.2f, 1, {}, {}, false, std::move(actions));
    } else {
        // Without a clip the holders keep their item for two more frames, and IsUnEquippingItem
        // refuses other switches during that time.
        co_await eng::Frames(2);
        disable->Run();
    }
    disable->Run();
    if (pendingDisable_ == disable) pendingDisable_.reset();
    OnUnEquipComplete.Raise();
    IsUnEquippingItem = false;
}

// Goes through the same events and the same step as PutAway, but within one call. No routine is
// involved and neither flag is set.
void ItemEquipper::UnEquipAtOnce(bool dropItem, Callback onItemDisabled) {
    EquippableItem* item = EquippedItem;
    OnUnEquip.Raise();
    MakeDisableStep(item, false, dropItem, std::move(onItemDisabled))->Run();
    OnUnEquipComplete.Raise();
}

std::shared_ptr<ItemEquipper::PendingStep> ItemEquipper::MakeDisableStep(EquippableItem* item,
                                                                         bool playUnEquipAnimation, bool dropItem,
                                                                         Callback onItemDisabled) {
    auto step = std::make_shared<PendingStep>();
    step->step = [this, item, playUnEquipAnimation, dropItem, onItemDisabled = std::move(onItemDisabled)] {
        // The order matters: the listeners and DisableCurrentItem find the hand objects through
        // EquippedItem and the holders, so these are cleared only afterwards.
        OnBeforeItemDisable.Raise(item);
        DisableCurrentItem(!dropItem);
        if (onItemDisabled) onItemDisabled();
        EquippedItem = nullptr;
        if (LeftHandHolder) LeftHandHolder->currentItem.Reset();
        if (RightHandHolder) RightHandHolder->currentItem.Reset();
        if (QM_Core::AnimGraph* graph = animGraph.Get()) {
            graph->StopLoopingAnimations(true);
            // An inactive graph cannot run a routine, so there the override is taken off directly,
            // without a blend.
            if (item && item->overrideController && graph->object().activeInHierarchy())
                graph->StartRoutine(graph->UpdateOverrideControllerAsync(nullptr, playUnEquipAnimation));
            else if (item && item->overrideController)
                graph->UpdateOverrideController(nullptr, false);
        }
        // A dropped item leaves the character, so only one that was put away goes back to the
        // attacher.
        if (!dropItem && item && itemAttacher) itemAttacher->UnEquipItem(*item);
    };
    return step;
}

void ItemEquipper::DisableCurrentItem(bool disableItem) {
    // A drop passes false, so that the object stays visible when it leaves the hand.
    if (!disableItem) return;
    if (EquippedItem && EquippedItem->isDualItem) {
        SetShown(EquippedItemRight(), false);
        SetShown(EquippedItemLeft(), false);
    } else {
        SetShown(EquippedItemObject(), false);
    }
}

void ItemEquipper::NextItem() {
    if (ChangeAbleItems.empty()) return;
    // Wraps at the end: with three items, index 2 goes to 0.
    currentIndex = currentIndex + 1 >= int(ChangeAbleItems.size()) ? 0 : currentIndex + 1;
    EquipItem(ChangeAbleItems[currentIndex], true);
}

void ItemEquipper::PreviousItem() {
    if (ChangeAbleItems.empty()) return;
    // Wraps at the start: with three items, index 0 goes to 2.
    currentIndex = currentIndex <= 0 ? int(ChangeAbleItems.size()) - 1 : currentIndex - 1;
    EquipItem(ChangeAbleItems[currentIndex], true);
}

// Keeps the list free of nulls and repeats. A dual item passes here once for each hand and is
// still listed once.
void ItemEquipper::AddItem(EquippableItem* item) {
    if (item && std::find(equippableItems.begin(), equippableItems.end(), item) == equippableItems.end())
        equippableItems.push_back(item);
}

void ItemEquipper::RemoveItem(EquippableItem* item) {
    auto found = std::find(equippableItems.begin(), equippableItems.end(), item);
    if (found != equippableItems.end()) equippableItems.erase(found);
}

void ItemEquipper::DropItem(EquippableItem* item, bool destroyItem) {
    if (!item) item = EquippedItem;
    // Any item but the held one is left alone, even if it is carried.
    if (!item || item != EquippedItem) return;
    // Bare hands are the skeleton's own colliders: there is nothing to let go of.
    if (item->modelPrefab.empty()) {
        // UnEquipItem refuses while a switch runs, so the switch is ended first. This path returns
        // before RemoveItem, so bare hands stay in the carried list.
        if (IsChangingItem()) FinishSwitch();
        UnEquipItem(false, false);
        return;
    }
    RemoveItem(item);
    // The objects are gathered now because putting the item away empties the holders, and they are
    // still needed afterwards to be let go or destroyed.
    EquippableItemObject* held = EquippedItemObject();
    std::vector<EquippableItemObject*> heldObjects;
    if (item->isDualItem) {
        if (EquippedItemRight()) heldObjects.push_back(EquippedItemRight());
        if (EquippedItemLeft()) heldObjects.push_back(EquippedItemLeft());
    } else if (held) {
        heldObjects.push_back(held);
    }

    // The pick-up becomes a child of the held object and so goes with it into the world. A dual
    // item gets one pick-up, on the object that EquippedItemObject names.
    if (!destroyItem && held && EquipSettings::i && !EquipSettings::i->equipHotspot.empty())
        if (eng::ContentLibrary* content = eng::ContentLibrary::Of(world()))
            if (eng::Object* pickUp = content->Instantiate(EquipSettings::i->equipHotspot, &held->object())) {
                pickUp->transform().SetLocalPose(eng::Vec3(0), eng::Identity());
                if (auto* hotspot = pickUp->Get<QM_Core::EquipHotspot>()) {
                    hotspot->item = item;
                    hotspot->itemObject.Reset(held);
                }
            }

    // A drop cannot wait for a switch in progress (a fighter killed mid-equip): end it and put the item away.
    if (IsChangingItem()) FinishSwitch();
    // If the drop came while the item was being put away, FinishSwitch has already cleared
    // EquippedItem and there is nothing left to put away.
    if (EquippedItem == item) {
        if (object().activeInHierarchy())
            unEquipRoutine_ = StartRoutine(PutAway(false, true, {}));
        else
            UnEquipAtOnce(true, {});
    }

    for (EquippableItemObject* o : heldObjects) {
        o->object().SetParent(nullptr, true);
        if (destroyItem)
            world().Destroy(o->object());
        else
            o->HandlePhysics(true, true);
    }
    OnItemBecameUnusable.Raise(item);
}

// Finds the hand offsets for this character and controller and fills one or both holders. A
// holderBone that is neither hand fills nothing for a single item and ends in the warning.
bool ItemEquipper::SetItem(EquippableItem* data, EquippableItemObject* itemObject) {
    if (!data) return false;
    const QM_Core::CharacterID* id = CharacterId.Get();
    const std::string avatar = Avatar();
    QM_Core::BoneMapper* bones = boneMapper.Get();
    auto bone = [bones](QM_Core::BoneType type) { return bones ? bones->GetBone(type) : nullptr; };
    bool spawned = false;
    if (data->isDualItem) {
        // The given object goes to the right hand; the left hand has to find or make its own.
        SpawnItem(data, RightHandHolder.Get(), data->LocalPositionR(id, avatar), data->LocalRotationR(id, avatar),
                  bone(QM_Core::BoneType::RightHand), itemObject);
        spawned = SpawnItem(data, LeftHandHolder.Get(), data->LocalPositionL(id, avatar),
                            data->LocalRotationL(id, avatar), bone(QM_Core::BoneType::LeftHand), nullptr);
    } else if (data->holderBone == eng::Bone::LeftHand) {
        spawned = SpawnItem(data, LeftHandHolder.Get(), data->LocalPositionL(id, avatar),
                            data->LocalRotationL(id, avatar), bone(QM_Core::BoneType::LeftHand), itemObject);
    } else if (data->holderBone == eng::Bone::RightHand) {
        spawned = SpawnItem(data, RightHandHolder.Get(), data->LocalPositionR(id, avatar),
                            data->LocalRotationR(id, avatar), bone(QM_Core::BoneType::RightHand), itemObject);
    }
    if (!spawned) {
        eng::log::Warning("{}", kNoObjectWarning);
        return false;
    }
    // The hand pose starts only when the holder has been filled; a failed spawn returns before
    // this.
    if (data->itemEquippedIdleClip && animGraph)
        animGraph->PlayLoopingAnimation(data->itemEquippedIdleClip, nullptr, data->itemEquippedIdleClipMask, true,
                                        false, 0.2f, 0.2f, 1);
    return true;
}

// Tries the sources in turn: the given object, a matching one already under the hand bone, a new
// copy of the prefab or, for an item without a model, the hand's own collider. When all fail, the
// holder keeps what it had.
bool ItemEquipper::SpawnItem(EquippableItem* itemData, EquippableItemHolder* itemHolder, eng::Vec3 localPosition,
                             eng::Vec3 localRotation, eng::Transform* bodyBone, EquippableItemObject* itemObject) {
    if (!itemData || !itemHolder) return false;
    EquippableItemObject* result = nullptr;
    if (itemObject) {
        itemObject->object().SetParent(&itemHolder->object(), false);
        itemObject->transform().SetLocalPose(localPosition, eng::Euler(localRotation));
        // Stays hidden until the enable step shows it, so that it appears at the set moment of the
        // clip.
        itemObject->object().SetActive(false);
        result = itemObject;
    }
    if (!result && bodyBone) {
        std::vector<EquippableItemObject*> candidates;
        // Reuses an object left in the hand by an earlier equip instead of making another. It must
        // carry the same item and have this holder as its nearest one; an object under a nested
        // holder is passed over.
        bodyBone->object().GetAllInChildren(candidates, true);
        for (EquippableItemObject* candidate : candidates)
            if (candidate->itemData == itemData && NearestHolder(candidate->object()) == itemHolder) {
                result = candidate;
                break;
            }
    }
    // An item that names a prefab stays in this branch even when no copy can be made, so it does
    // not fall back to the bare hand's collider.
    if (!result && !itemData->modelPrefab.empty()) {
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
        if (eng::Object* copy =
                content ? content->Instantiate(itemData->modelPrefab, &itemHolder->object()) : nullptr) {
            copy->transform().SetLocalPose(localPosition, eng::Euler(localRotation));
            copy->SetActive(false);
            result = copy->Get<EquippableItemObject>();
            // Added when the prefab has none, and then marked with the item, so that the search
            // above can find this copy at the next equip.
            if (!result) result = &copy->Add<EquippableItemObject>();
            result->itemData = itemData;
        }
    } else if (!result && bodyBone) {
        // Bare hands: the hand's own collider is what the hand holds. The hand is the one being filled, so that a
        // pair of fists takes the left collider into the left holder.
        const char* colliderName = itemHolder == LeftHandHolder.Get() ? "LeftHandCollider" : "RightHandCollider";
        for (eng::Object* child : bodyBone->object().children())
            if (child->name() == colliderName && !child->IsDestroyed()) {
                result = child->Get<EquippableItemObject>();
                if (!result) result = &child->Add<EquippableItemObject>();
                result->itemData = itemData;
                // The collider keeps its place on the hand: its pose is recorded as the default,
                // and the item's offsets are not applied to it.
                result->defaultLocalPos = child->transform().localPosition();
                result->defaultLocalRot = child->transform().localRotation();
                break;
            }
    }
    if (!result) return false;
    // The item named by the object itself comes first; itemData is used only when the object names
    // none.
    AddItem(result->itemData ? result->itemData : itemData);
    itemHolder->currentItem.Reset(result);
    return true;
}

void ItemEquipper::PlayIdleAnimation() {
    if (EquippedItem && EquippedItem->itemEquippedIdleClip && animGraph)
        animGraph->PlayLoopingAnimation(EquippedItem->itemEquippedIdleClip, nullptr,
                                        EquippedItem->itemEquippedIdleClipMask, true, false, 0.2f, 0.2f, 1);
}

// The item stays held; only its pose stops. The flag set here is what lets ResumeIdleAnimation
// act.
void ItemEquipper::StopIdleAnimation() {
    if (animGraph) animGraph->StopLoopingAnimations(true);
    IsCurrentItemUnusable = true;
    OnItemBecameRestricted.Raise(EquippedItem);
}

void ItemEquipper::ResumeIdleAnimation() {
    // Without an earlier stop there is nothing to resume and no event is raised. The pose is read
    // from EquippedItem at this moment, so an item taken in the meantime gets its own pose.
    if (!IsCurrentItemUnusable) return;
    PlayIdleAnimation();
    IsCurrentItemUnusable = false;
    OnItemBecameUnrestricted.Raise(EquippedItem);
}

}  // namespace QM_ThirdPerson
