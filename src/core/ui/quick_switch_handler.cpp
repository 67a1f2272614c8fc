/*
 * Keeps an ordered list of items and builds a radial wheel from it. OnUpdate reads the input: it
 * cycles items directly, or opens the wheel, follows the stick and closes it with the highlighted
 * item chosen. Equipper events add and remove items and refresh the highlights, and adding or
 * removing an item rebuilds the whole wheel. Each built image is paired with its item for
 * highlighting and choosing, while button clicks go by index into quickSwitchItems. ShowWheel
 * takes the time scale and the player's systems, and CloseWheel gives them back.
 */
#include "core/ui/quick_switch_handler.h"

#include <algorithm>
#include <cmath>

#include "core/items/equip_settings.h"
#include "core/items/equippable_item.h"
#include "core/items/item_attacher.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<QuickSwitchHandler> registration("QuickSwitchHandler");

using QM_ThirdPerson::EquippableItem;

/// The shortest angle between two directions, 0 to 180 degrees.
float AngleBetween(float a, float b) {
    // For 350 and 10 the difference is 340, past the half circle, so the result is 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

bool SlotRule() {
    return QM_ThirdPerson::EquipSettings::i && QM_ThirdPerson::EquipSettings::i->equipItemsBasedOnSlot;
}

}  // namespace

void QuickSwitchHandler::Describe(eng::Fields& f) {
    f("enableQuickSwitchItemUI", enableQuickSwitchItemUI);
    f("maxItemsToAddQuickSwitchWheel", maxItemsToAddQuickSwitchWheel, {.min = 1});
    f("wheelParent", wheelParent);
    f("segmentPrefab", segmentPrefab);
    f("hoverSprite", hoverSprite);
    f("selectedSprite", selectedSprite);
    f("quickSwitchItems", quickSwitchItems);
    f("uiShowing", uiShowing);
    f.Method("ShowWheel", &QuickSwitchHandler::ShowWheel);
    f.Method("CloseWheel", &QuickSwitchHandler::CloseWheel);
}

void QuickSwitchHandler::OnCreate() {
    inputManager.Reset(Get<LocomotionInputManager>());
    playerController.Reset(Get<PlayerController>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    itemAttacher.Reset(Get<ItemAttacher>());
    player.Reset(object().Get<ICharacter>());
    if (eng::UiRect* root = wheelParent.Get()) {
        // The scene scale is saved before it is zeroed, and both come before BuildWheel, since
        // PlaceButtons takes the button radius from originalScale and Animate opens the wheel to a
        // multiple of it.
        originalScale = eng::Vec3(root->scale, 1);
        root->scale = eng::Vec2(0);
        root->object().SetActive(false);
        if (!quickSwitchItems.empty()) BuildWheel();
    }
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        equipper->OnEquip.Add(this, &QuickSwitchHandler::OnItemEquipped);
        equipper->OnUnEquip.Add(this, &QuickSwitchHandler::OnItemUnEquipped);
        equipper->OnItemBecameUnusable.Add(this, &QuickSwitchHandler::OnItemUnusable);
    }
}

void QuickSwitchHandler::OnStart() {
    if (SlotRule()) {
        std::vector<EquippableItem*> onePerSlot;
        // The first item of each slot wins and null entries drop out: slots 0, 1, 0 leave the
        // first two items.
        for (EquippableItem* item : quickSwitchItems)
            if (item && std::none_of(onePerSlot.begin(), onePerSlot.end(), [item](EquippableItem* kept) {
                    return kept->equipmentSlotIndex == item->equipmentSlotIndex;
                }))
                onePerSlot.push_back(item);
        // The wheel must be rebuilt from the shorter list, or its segments would name the wrong items.
        if (onePerSlot.size() != quickSwitchItems.size()) {
            quickSwitchItems = std::move(onePerSlot);
            if (wheelParent) BuildWheel();
        }
    }
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!equipper) return;
    // Items listed in the scene may be unknown to the equipper; those it already carries are
    // skipped, so none is entered twice.
    for (EquippableItem* item : quickSwitchItems) {
        if (!item) continue;
        auto& carried = equipper->equippableItems;
        if (std::find(carried.begin(), carried.end(), item) != carried.end()) continue;
        carried.push_back(item);
        // Carried but not in the hands, it hangs on the body from the start; only the held item's copy is hidden.
        if (SlotRule() && itemAttacher) itemAttacher->AttachItem(*item, item == equipper->EquippedItem);
    }
}

void QuickSwitchHandler::OnDestroy() {
    // The wheel must not leave the game slowed down when the hero goes with it open.
    if (uiShowing) world().time().timeScale = prevCursorState.timeScale;
}

bool QuickSwitchHandler::IsDead() const {
    return playerController && playerController->IsDead();
}

void QuickSwitchHandler::OnUpdate() {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    LocomotionInputManager* input = inputManager.Get();
    if (!enableQuickSwitchItemUI || IsDead() || !input || (equipper && equipper->PreventItemSwitching)) return;
    if (quickSwitchItems.size() > 1 && !uiShowing) {
        if (input->CycleToPreviousItem())
            CycleQuickSwitch(-1);
        else if (input->CycleToNextItem())
            CycleQuickSwitch(+1);
    }
    // Opening comes before the uiShowing test, so the stick can already highlight a segment in the
    // frame the wheel opens.
    if (input->QuickSwitchItemDown()) ShowWheel();
    if (uiShowing) {
        HoverWithStick(input->NavigationInput());
        if (ShouldClose()) CloseAndEquip();
    }
}

void QuickSwitchHandler::CycleQuickSwitch(int direction) {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (quickSwitchItems.empty() || !equipper) return;
    const int count = int(quickSwitchItems.size());
    auto held = std::find(quickSwitchItems.begin(), quickSwitchItems.end(), equipper->EquippedItem);
    // With empty hands, or a held item that is not listed, counting starts from index 0, so next
    // goes to item 1.
    const int current =
        equipper->EquippedItem && held != quickSwitchItems.end() ? int(held - quickSwitchItems.begin()) : 0;
    // Adding count after the first remainder keeps the index from going negative, since C++ gives
    // -1 % 3 as -1: from item 0 of 3, previous becomes (-1 + 3) % 3 = 2.
    EquippableItem* next = quickSwitchItems[((current + direction) % count + count) % count];
    if (next != equipper->EquippedItem) equipper->EquipItem(next, true);
}

// Refuses null, duplicates and items beyond the limit, and everything when there is no wheel; with
// the default of 8, a ninth item stays off the list.
bool QuickSwitchHandler::CanAdd(EquippableItem* item) const {
    return wheelParent && item && int(quickSwitchItems.size()) < maxItemsToAddQuickSwitchWheel &&
           std::find(quickSwitchItems.begin(), quickSwitchItems.end(), item) == quickSwitchItems.end();
}

void QuickSwitchHandler::AddQuickSwitchItem(EquippableItem* newItem) {
    if (!CanAdd(newItem)) return;
    quickSwitchItems.push_back(newItem);
    BuildWheel();
}

void QuickSwitchHandler::RemoveQuickSwitchItem(EquippableItem* itemToRemove) {
    if (!wheelParent || !itemToRemove) return;
    auto found = std::find(quickSwitchItems.begin(), quickSwitchItems.end(), itemToRemove);
    if (found == quickSwitchItems.end()) return;
    // Erasing moves later items down by one, so the wheel is rebuilt to keep the segments and
    // button indices in step with the list.
    quickSwitchItems.erase(found);
    BuildWheel();
}

void QuickSwitchHandler::OnItemEquipped(EquippableItem* item) {
    AddQuickSwitchItem(item);
    // A rebuild leaves every segment dark, so the highlights are set after the item is added.
    SetHighlights(nullptr, false);
}

void QuickSwitchHandler::OnItemUnEquipped() {
    // Resets rather than recomputes, so the result does not depend on whether the equipper still
    // names the item being put away.
    SetHighlights(nullptr, true);
}

void QuickSwitchHandler::OnItemUnusable(EquippableItem* item) {
    RemoveQuickSwitchItem(item);
}

// Null when the hands are empty or the held item has no segment on the wheel.
eng::UiImage* QuickSwitchHandler::GetEquippedItemImage() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!equipper || !equipper->EquippedItem) return nullptr;
    for (const auto& [image, item] : quickSwitchUIElements)
        if (item == equipper->EquippedItem) return image.Get();
    return nullptr;
}

void QuickSwitchHandler::ShowWheel() {
    // A second press while open (its release went unseen) must not save the slowed scale as the one to restore.
    if (uiShowing || !wheelParent || quickSwitchItems.empty()) return;
    eng::Time& time = world().time();
    auto* ui = world().module<eng::UiModule>();
    prevCursorState.visible = ui && !ui->pointerCaptured();
    // A scale of 0 is saved as 1, so closing does not bring back a frozen game. From 0.5, the
    // wheel drops time to 0.01 and closing restores 0.5.
    prevCursorState.timeScale = time.timeScale == 0 ? 1 : time.timeScale;
    if (ICharacter* character = player.Get()) character->SetPreventAllSystems(true);
    time.timeScale = WHEEL_TIME_SCALE;
    uiShowing = true;
    SetHighlights(nullptr, false);
    Animate(true);
}

void QuickSwitchHandler::CloseWheel() {
    // Always gives back what opening took, also when the list emptied while open.
    if (!uiShowing) return;
    world().time().timeScale = prevCursorState.timeScale;
    if (ICharacter* character = player.Get()) character->SetPreventAllSystems(false);
    uiShowing = false;
    Animate(false);
}

// Releasing the wheel input closes it, and so does a pointer that leaves the screen; one exactly
// on the edge still counts as inside.
bool QuickSwitchHandler::ShouldClose() const {
    LocomotionInputManager* input = inputManager.Get();
    if (input && input->QuickSwitchItemUp()) return true;
    auto* ui = world().module<eng::UiModule>();
    if (!input || !ui) return false;
    const eng::Vec2 mouse = input->MousePosition();
    const eng::Vec2 screen = ui->screenSize();
    return mouse.x < 0 || mouse.y < 0 || mouse.x > screen.x || mouse.y > screen.y;
}

void QuickSwitchHandler::CloseAndEquip() {
    // The item is looked up before closing and used after it, so the change of item runs with the
    // time scale restored and the player's systems released. With nothing highlighted the wheel
    // just closes.
    EquippableItem* chosen = nullptr;
    if (eng::UiImage* hovered = currentHoveringButton.Get())
        for (const auto& [image, item] : quickSwitchUIElements)
            if (image.Get() == hovered) chosen = item;
    CloseWheel();
    if (chosen) Choose(chosen);
}

void QuickSwitchHandler::Choose(EquippableItem* item) {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!equipper || !item || IsDead()) return;
    if (item == equipper->EquippedItem)
        equipper->UnEquipItem(true, false);
    else
        equipper->EquipItem(item, true);
}

void QuickSwitchHandler::OnButtonClicked(int index) {
    if (index >= 0 && index < int(quickSwitchItems.size())) Choose(quickSwitchItems[index]);
    CloseWheel();
}

int QuickSwitchHandler::ClosestSegment(float angle, float step, int count) {
    // Starting at half a step limits each segment to its own arc. With 4 segments the middles are
    // 45, -45, -135 and -225, so 315 degrees matches segment 1 at distance 0, while 90 lies 45
    // from two middles and gives -1, because the comparison is strict.
    float best = step / 2;
    int choice = -1;
    for (int i = 0; i < count; ++i) {
        // Segment i is drawn over the arc from 90 - step × i down to 90 - step × (i + 1).
        const float middle = 90 - step * (float(i) + 0.5f);
        const float distance = AngleBetween(middle, angle);
        if (distance < best) {
            best = distance;
            choice = i;
        }
    }
    return choice;
}

void QuickSwitchHandler::HoverWithStick(eng::Vec2 input) {
    // The threshold applies to the squared length, so the stick must be pushed about 0.32 from its
    // centre.
    if (!quickSwitchUIElements.empty() && input.x * input.x + input.y * input.y >= MIN_JOYSTICK_THRESHOLD) {
        float angle = std::fmod(std::atan2(input.y, input.x) * 180.0f / float(M_PI) + 360.0f, 360.0f);
        const int count = int(quickSwitchUIElements.size());
        const int i = ClosestSegment(angle, 360.0f / float(count), count);
        SetHighlights(i >= 0 ? quickSwitchUIElements[i].first.Get() : nullptr, false);
    } else if (currentHoveringButton) {
        // Letting the stick return to the centre forgets the choice, so releasing the wheel input
        // then closes without equipping.
        SetHighlights(nullptr, false);
    }
}

void QuickSwitchHandler::SetHighlights(eng::UiImage* hovered, bool reset) {
    if (quickSwitchUIElements.empty()) return;
    eng::UiImage* equipped = reset ? nullptr : GetEquippedItemImage();
    for (const auto& [ref, item] : quickSwitchUIElements) {
        eng::UiImage* image = ref.Get();
        if (!image) continue;
        if (reset) {
            image->SetEnabled(false);
        } else if (image == equipped) {
            image->color = selectedSprite;
            image->SetEnabled(true);
        } else if (image == hovered) {
            image->color = hoverSprite;
            image->SetEnabled(true);
        } else {
            image->SetEnabled(false);
        }
    }
    // The held item's segment keeps its own colour under the stick but is still remembered as
    // hovered, which is how releasing over it puts the item away.
    currentHoveringButton.Reset(reset ? nullptr : hovered);
}

// Buttons are destroyed apart from their segments because PlaceButtons moves them under the
// wheel's root. The lists are emptied afterwards, so no entry is left pointing at an old segment.
void QuickSwitchHandler::ClearWheel() {
    for (auto& [image, item] : quickSwitchUIElements)
        if (image) world().Destroy(image->object());
    for (auto& [image, button] : quickSwitchUIButtons)
        if (button) world().Destroy(button->object());
    quickSwitchUIElements.clear();
    quickSwitchUIButtons.clear();
    currentHoveringButton.Reset();
}

void QuickSwitchHandler::BuildWheel() {
    ClearWheel();
    eng::UiRect* root = wheelParent.Get();
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    if (!root || !content || segmentPrefab.empty()) return;
    const int n = std::min(maxItemsToAddQuickSwitchWheel, int(quickSwitchItems.size()));
    if (n <= 0) return;
    const float step = 360.0f / float(n);
    for (int i = 0; i < n; ++i) {
        eng::Object* segment = content->Instantiate(segmentPrefab, &root->object());
        if (!segment) return;
        auto* image = segment->Get<eng::UiImage>();
        auto* rect = segment->Get<eng::UiRect>();
        if (!image || !rect) {
            world().Destroy(*segment);
            continue;
        }
        image->color = hoverSprite;
        image->fill = eng::FillMethod::Radial;
        image->radialStart = 90;
        image->fillReversed = false;
        // With 4 items each image fills 0.25 of the circle from the top, and rotations of 0, -90,
        // -180 and -270 lay them side by side clockwise.
        image->fillAmount = step / 360.0f;
        rect->rotation = -step * float(i);
        image->SetEnabled(false);
        quickSwitchUIElements.emplace_back(image, quickSwitchItems[i]);
    }
    PlaceButtons();
}

void QuickSwitchHandler::PlaceButtons() {
    eng::UiRect* root = wheelParent.Get();
    if (!root || quickSwitchUIElements.empty()) return;
    // Half the wheel's width, less the padding: a width of 440 at scale 1 gives 200, which puts
    // the first of 4 buttons at 45 degrees, about (141, 141).
    const float radius = originalScale.x * (root->size.x - WHEEL_PADDING) * 0.5f;
    const float step = 360.0f / float(quickSwitchUIElements.size());
    for (size_t i = 0; i < quickSwitchUIElements.size(); ++i) {
        eng::UiImage* segment = quickSwitchUIElements[i].first.Get();
        if (!segment) continue;
        auto* button = segment->GetInChildren<eng::UiButton>(true);
        if (!button) continue;
        auto* rect = button->Get<eng::UiRect>();
        const float mid = (90 - float(i) * step - step / 2) * float(M_PI) / 180.0f;
        // Under the root the button no longer turns with its segment, so its icon stays upright
        // once its rotation is 0.
        button->object().SetParent(&root->object(), false);
        if (rect) {
            rect->anchorMin = rect->anchorMax = rect->pivot = eng::Vec2(0.5f);
            rect->anchoredPosition = eng::Vec2(std::cos(mid), std::sin(mid)) * radius;
            rect->rotation = 0;
            rect->scale = eng::Vec2(BUTTON_SCALE);
        }
        button->OnClick.Clear();
        const int index = int(i);
        button->OnClick.Add([this, index] { OnButtonClicked(index); }, this);
        const EquippableItem* item = quickSwitchUIElements[i].second;
        if (auto* icon = button->GetInChildren<eng::UiText>(true))
            icon->SetText(item && !item->icon.empty() ? "<icon=" + item->icon + ">" : std::string());
        // A name under the icon, when the template has a place for it, reads better than the icon alone.
        if (eng::Object* label = button->object().Find("Name"))
            if (auto* text = label->Get<eng::UiText>()) text->SetText(item ? item->name : std::string());
        quickSwitchUIButtons.emplace_back(segment, button);
    }
}

void QuickSwitchHandler::Animate(bool show) {
    eng::UiRect* root = wheelParent.Get();
    if (!root) return;
    // Two routines would both write the scale, so the running one stops first; the new one starts
    // from the present scale, which lets a half-open wheel turn back without a jump.
    StopRoutine(activeCoroutine);
    root->object().SetActive(true);
    const eng::Vec2 end = show ? eng::Vec2(originalScale) * POPUP_SCALE : eng::Vec2(0);
    activeCoroutine = StartRoutine(ScaleRoutine(root->scale, end, !show));
}

eng::Routine QuickSwitchHandler::ScaleRoutine(eng::Vec2 start, eng::Vec2 end, bool deactivateAtEnd) {
    float elapsed = 0;
    while (true) {
        eng::UiRect* root = wheelParent.Get();
        if (!root) co_return;
        if (elapsed >= ANIMATION_DURATION) {
            root->scale = end;
            if (deactivateAtEnd) root->object().SetActive(false);
            co_return;
        }
        // Halfway through, at 0.15 seconds, an opening from 0 to 1.2 stands at 0.6.
        root->scale = start + (end - start) * (elapsed / ANIMATION_DURATION);
        // Scaled time would stretch the 0.3 seconds to 30 at the wheel's time scale of 0.01.
        elapsed += world().time().unscaledDeltaTime;
        co_await eng::NextFrame();
    }
}

}  // namespace QM_Core
