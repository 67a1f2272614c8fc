#pragma once
// The quick-switch wheel: a radial menu of the items the player carries (weapons, throwables, hooks), one segment
// each, built at run time. Holding the wheel input opens it, slowing the game to a crawl and holding the player's
// systems; the stick highlights a segment and releasing the input takes that item (or puts it away when it is
// already in hand). Each segment's button does the same on a click or tap. Two cycle inputs step through the
// items without the wheel.

#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class UiButton;
class UiImage;
class UiRect;
}  // namespace eng

namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
class LocomotionInputManager;
}  // namespace QM_ThirdPerson

namespace QM_Core {

class ICharacter;
class ItemAttacher;
class PlayerController;
using QM_ThirdPerson::LocomotionInputManager;

/// What the wheel changes while it is open, to give back when it closes.
struct CursorState {
    bool visible = false;  ///< The pointer was free for the UI.
    float timeScale = 0;
};

class QuickSwitchHandler : public eng::Component {
public:
    static constexpr float MIN_JOYSTICK_THRESHOLD = 0.1f;  ///< Squared stick length that counts.
    static constexpr float POPUP_SCALE = 1.2f;             ///< The open wheel's scale, of its scene scale.
    static constexpr float ANIMATION_DURATION = 0.3f;      ///< Real seconds to open or close.
    static constexpr float WHEEL_PADDING = 40;             ///< Canvas units off the wheel's width.
    static constexpr float BUTTON_SCALE = 0.5f;
    static constexpr float WHEEL_TIME_SCALE = 0.01f;

    bool enableQuickSwitchItemUI = true;
    int maxItemsToAddQuickSwitchWheel = 8;
    eng::Ref<eng::UiRect> wheelParent;         ///< The wheel's root; its width sets the radius.
    std::string segmentPrefab;                 ///< Template of a segment: an image with a button among its children.
    eng::Color hoverSprite{1, 1, 1, 0.35f};    ///< Look of the segment under the stick.
    eng::Color selectedSprite{1, 1, 1, 0.6f};  ///< Look of the segment of the held item.
    std::vector<QM_ThirdPerson::EquippableItem*> quickSwitchItems;  ///< In wheel order.
    eng::Vec3 originalScale{0};
    eng::RoutineHandle activeCoroutine;
    /// One entry per built segment, in building order.
    std::vector<std::pair<eng::Ref<eng::UiImage>, QM_ThirdPerson::EquippableItem*>> quickSwitchUIElements;
    std::vector<std::pair<eng::Ref<eng::UiImage>, eng::Ref<eng::UiButton>>> quickSwitchUIButtons;
    eng::Ref<eng::UiImage> currentHoveringButton;
    bool uiShowing = false;
    CursorState prevCursorState;
    eng::Ref<LocomotionInputManager> inputManager;
    eng::Ref<PlayerController> playerController;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<ItemAttacher> itemAttacher;
    eng::Ref<ICharacter> player;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void AddQuickSwitchItem(QM_ThirdPerson::EquippableItem* newItem);
    void RemoveQuickSwitchItem(QM_ThirdPerson::EquippableItem* itemToRemove);
    void CycleQuickSwitch(int direction);
    eng::UiImage* GetEquippedItemImage() const;

    /// The segment nearest an angle (degrees counter-clockwise from the right), within half a step of the middle
    /// of its arc; -1 for none.
    static int ClosestSegment(float angle, float step, int count);
    /// Opens or closes the wheel as the wheel input would.
    void ShowWheel();
    void CloseWheel();
    void OnButtonClicked(int index);

private:
    void OnItemEquipped(QM_ThirdPerson::EquippableItem* item);
    void OnItemUnEquipped();
    void OnItemUnusable(QM_ThirdPerson::EquippableItem* item);
    bool CanAdd(QM_ThirdPerson::EquippableItem* item) const;
    void BuildWheel();
    void PlaceButtons();
    void ClearWheel();
    void HoverWithStick(eng::Vec2 input);
    void SetHighlights(eng::UiImage* hovered, bool reset);
    bool ShouldClose() const;
    void CloseAndEquip();
    /// Takes the item, or puts it away when it is the held one.
    void Choose(QM_ThirdPerson::EquippableItem* item);
    void Animate(bool show);
    eng::Routine ScaleRoutine(eng::Vec2 start, eng::Vec2 end, bool deactivateAtEnd);
    bool IsDead() const;
};

}  // namespace QM_Core
