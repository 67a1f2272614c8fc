/*
 * Flattens the canvases into items_, a list in drawing order with each graphic's rectangle, alpha
 * and group flags, and runs input and drawing from it. BeginFrame lays out first, because hit
 * tests, CanAct and button keys all read that list, then feeds taps, fingers, mouse and keys
 * through it. The pointer sources share PointerDown, PointerMove, PointerUp and Hover, with state
 * kept per pointer id. Build lays out again, so drawing shows what changed during the frame.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

constexpr int kTapPointer = -2;  // taps asked for by the driver

// Gathers the handlers before calling any, since a handler may change the object's components. The
// Ref is tested before each call, so destroying the object ends the loop, and a handler disabled
// by an earlier one is skipped.
template <class F>
void ForEachHandler(Object* object, F&& call) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
    std::vector<Component*> handlers;
    for (auto& c : object->components())
        if (c->enabled() && dynamic_cast<UiPointerHandler*>(c.get())) handlers.push_back(c.get());
    Ref<Object> alive(object);
    for (Component* c : handlers) {
        if (!alive) return;
        if (c->IsActiveAndEnabled()) call(*dynamic_cast<UiPointerHandler*>(c));
    }
}

// Disabled handlers do not count, so a hit passes on to the nearest parent with an enabled one.
bool HasHandler(const Object& object) {
    for (auto& c : object.components())
        if (c->enabled() && dynamic_cast<UiPointerHandler*>(c.get())) return true;
    return false;
}

}  // namespace

UiModule::UiModule(Vec2 screenSize) : atlas_(std::make_unique<GlyphAtlas>()), screenRect_(std::make_unique<UiRect>()) {
    SetScreenSize(screenSize);
}

UiModule::~UiModule() = default;

void UiModule::SetScreenSize(Vec2 pixels) {
    screenSize_ = glm::max(pixels, Vec2(1));
}

void UiModule::Register(Canvas& canvas) {
    // The one-time search in Layout and the canvas itself may both register it; a second entry
    // would lay it out and draw it twice.
    if (std::find(enabledCanvases_.begin(), enabledCanvases_.end(), &canvas) == enabledCanvases_.end())
        enabledCanvases_.push_back(&canvas);
}

void UiModule::Unregister(Canvas& canvas) {
    std::erase(enabledCanvases_, &canvas);
}

void UiModule::Layout(World& world) {
    items_.clear();
    panels_.clear();
    std::vector<Canvas*>& canvases = canvases_;
    if (!canvasesFound_) {
        canvasesFound_ = true;
        world.FindComponents(canvases);
        for (Canvas* c : canvases)
            if (c->IsActiveAndEnabled()) Register(*c);
    }
    // Works on a copy, so the filter below leaves the registered list whole.
    canvases = enabledCanvases_;
    std::erase_if(canvases, [](Canvas* c) {
        Object* parent = c->object().parent();
        // A canvas under another canvas is reached by walking its root, so it must not start a
        // walk of its own.
        return !c->IsActiveAndEnabled() || c->object().IsDestroyed() || (parent && parent->GetInParent<Canvas>());
    });
    // Instance ids are unique, so this order is total and needs no stable sort (which takes a buffer).
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->InstanceId() < b->InstanceId();
    });
    for (Canvas* canvas : canvases) {
        UiRect* root = canvas->Get<UiRect>();
        if (!root) continue;
        if (!canvas->worldSpace) {
            root->ApplyRoot(screenSize_, canvas->ScaleFor(screenSize_));
        } else if (!canvas->object().activeInHierarchy() || !canvas->PlaceInWorld(screenSize_)) {
            // A world canvas that cannot be placed is not walked, so nothing below it is drawn,
            // hit or able to act.
            root->ClearLayout();
            continue;
        }
        Walk(canvas->object(), nullptr, 1, true, true);
    }
}

// Visits depth first and adds an object's graphics before its children's, so later items lie on
// top. Alpha and the two flags arrive as combined by the groups above.
void UiModule::Walk(Object& object, UiRect* parent, float alpha, bool blocks, bool interactable) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    UiRect* rect = nullptr;
    UiGroup* group = nullptr;
    UiLayout* layout = nullptr;
    // The scratch list is shared by the whole recursion: this object owns the entries from here on
    // and drops them before its children are walked. The graphics wait there because the rectangle
    // or group may come later among the components.
    size_t firstGraphic = graphics_.size();
    for (auto& c : object.components()) {
        auto* part = dynamic_cast<UiPart*>(c.get());
        if (!part || !part->enabled()) continue;
        switch (part->partKind) {
            case UiPart::Kind::Rect:
                // The first enabled rectangle counts and further ones are ignored; groups and
                // layouts follow the same rule.
                rect = rect ? rect : static_cast<UiRect*>(part);
                break;
            case UiPart::Kind::Group:
                group = group ? group : static_cast<UiGroup*>(part);
                break;
            case UiPart::Kind::Layout:
                layout = layout ? layout : static_cast<UiLayout*>(part);
                break;
            case UiPart::Kind::Panel:
                panels_.push_back(static_cast<UiPanel*>(part));
                break;
            case UiPart::Kind::Graphic:
                graphics_.push_back(static_cast<UiGraphic*>(part));
                break;
        }
    }
    // A root has no parent here; Layout has already placed its rectangle.
    if (rect && parent)
        rect->ApplyLayout(parent->localToScreen(), parent->localMin(), parent->rectSize(), parent->pixelScale());
    // An object without a rectangle draws in its parent's and passes that on to its children.
    if (!rect) rect = parent;
    if (!rect) {
        graphics_.resize(firstGraphic);
        return;
    }
    if (group) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 when it ignores its parents. For
        // the flags, ignoring parents replaces the inherited value with true before the group's
        // own is applied.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        blocks = (blocks || group->ignoreParentGroups) && group->blocksPointer;
        interactable = (interactable || group->ignoreParentGroups) && group->interactable;
    }
    // Must come after this rectangle has its size and before the children are walked, because
    // their rectangles are computed from the anchors written here.
    if (layout) layout->Arrange(*rect);
    for (size_t i = firstGraphic; i < graphics_.size(); ++i)
        items_.push_back(Item{graphics_[i], rect, alpha, blocks, interactable});
    graphics_.resize(firstGraphic);
    for (Object* child : object.children())
        Walk(*child, rect, alpha, blocks, interactable);
}

// Searches from the last drawn item back, so the topmost one wins. A target without any handler
// above it still ends the search: the receiver is null, but what lies behind stays covered.
UiModule::Hit UiModule::HitTest(Vec2 screen) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->graphic->TakesPointer() || !it->blocksPointer || !it->rect->ContainsScreenPoint(screen)) continue;
        Hit hit;
        hit.target = &it->graphic->object();
        for (Object* o = hit.target; o; o = o->parent())
            if (HasHandler(*o)) {
                hit.receiver = o;
                break;
            }
        return hit;
    }
    return {};
}

// The first item of the object is enough, since Walk gives the graphics of one object the same
// flags. An object absent from the last layout may not act.
bool UiModule::CanAct(const Component& component) const {
    for (const Item& item : items_)
        if (&item.graphic->object() == &component.object()) return item.blocksPointer && item.interactable;
    return false;
}

bool UiModule::WantsFreePointer(World&) {
    if (std::any_of(panels_.begin(), panels_.end(), [](UiPanel* p) { return p->freesPointer && p->isOpen(); }))
        return true;
    for (const Item& item : items_) {
        auto* button = dynamic_cast<UiButton*>(item.graphic);
        if (!button || !button->interactable || !item.blocksPointer || !item.interactable) continue;
        auto* canvas = button->GetInParent<Canvas>();
        // Climbs to the outermost canvas, whose hud flag decides for the canvases nested in it.
        while (canvas && canvas->object().parent() && canvas->object().parent()->GetInParent<Canvas>())
            canvas = canvas->object().parent()->GetInParent<Canvas>();
        if (!canvas || !canvas->hud) return true;
    }
    return false;
}

void UiModule::BeginFrame(World& world) {
    overlays_.clear();  // undrawn ones from the last frame (nothing drew it)
    Layout(world);
    if (!world.input().touches().empty()) touchLayout_ = true;
    ProcessTaps(world);
    ProcessTouches(world);
    ProcessMouse(world);
    ProcessKeys(world);
    if (auto* touch = world.module<TouchControls>()) touch->AfterPointers(world);
}

// Forgets the pointers without sending up or exit. A finger still down afterwards is unknown and
// starts a new press.
void UiModule::OnSceneUnloading(World&) {
    pointers_.clear();
}

PointerEvent UiModule::EventFor(int id, const Pointer& pointer, Vec2 position) const {
    PointerEvent e;
    e.pointer = id;
    e.position = position;
    // Measured from the stored position, so callers build the event before storing the new one: a
    // move from 10 to 14 gives 4. PointerDown stores first and reports no movement.
    e.delta = position - pointer.position;
    e.pressPosition = pointer.pressPosition;
    return e;
}

void UiModule::Hover(Pointer& pointer, int id, Object* over) {
    if (pointer.hovered.Get() == over) return;
    PointerEvent e = EventFor(id, pointer, pointer.position);
    Object* old = pointer.hovered.Get();
    // Stored before the handlers run, so the state is already current if one of them leads back
    // here.
    pointer.hovered = Ref<Object>(over);
    ForEachHandler(old, [&](UiPointerHandler& h) { h.OnPointerExit(e); });
    ForEachHandler(over, [&](UiPointerHandler& h) { h.OnPointerEnter(e); });
}

void UiModule::PointerDown(int id, Vec2 position) {
    Pointer& p = pointers_[id];
    p.position = position;
    Hit hit = HitTest(position);
    Hover(p, id, hit.receiver);
    p.down = true;
    p.pressPosition = position;
    // The receiver is remembered so that drags and the release go to it even when the pointer has
    // left it.
    p.pressed = Ref<Object>(hit.receiver);
    PointerEvent e = EventFor(id, p, position);
    ForEachHandler(hit.receiver, [&](UiPointerHandler& h) { h.OnPointerDown(e); });
}

void UiModule::PointerMove(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (position == p.position) return;
    PointerEvent e = EventFor(id, p, position);
    p.position = position;
    if (p.down) ForEachHandler(p.pressed.Get(), [&](UiPointerHandler& h) { h.OnPointerDrag(e); });
    Hover(p, id, HitTest(position).receiver);
}

void UiModule::PointerUp(int id, Vec2 position, bool canceled) {
    auto it = pointers_.find(id);
    // An up without a press is ignored, so cancelling the same pointer repeatedly does nothing.
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    PointerEvent e = EventFor(id, p, position);
    e.canceled = canceled;
    p.position = position;
    p.down = false;
    Object* pressed = p.pressed.Get();
    p.pressed = Ref<Object>();
    // Tested before the up handlers can change the scene. A cancelled press gets no hit and
    // therefore no click.
    Object* over = canceled ? nullptr : HitTest(position).receiver;
    ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the same receiver as the press, and follows the up event.
    if (pressed && over == pressed) ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
}

void UiModule::ProcessTouches(World& world) {
    std::vector<int> seen;
    for (const Touch& t : world.input().touches()) {
        seen.push_back(t.id);
        bool known = pointers_.count(t.id) && pointers_[t.id].down;
        switch (t.phase) {
            case Touch::Phase::Began:
                // A new start for a finger still held means its end was missed: the old press is
                // cancelled first.
                if (known) PointerUp(t.id, t.position, true);
                PointerDown(t.id, t.position);
                break;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary:
                if (!known) PointerDown(t.id, t.position);
                PointerMove(t.id, t.position);
                break;
            case Touch::Phase::Ended:
                // A finger first seen as it ends still makes a full press. Ending at 105 with a
                // delta of 5, it goes down at 100, moves to 105 and lifts, so a tap within one
                // frame can click.
                if (!known) PointerDown(t.id, t.position - t.delta);
                PointerMove(t.id, t.position);
                PointerUp(t.id, t.position, false);
                break;
            case Touch::Phase::Canceled:
                PointerUp(t.id, t.position, true);
                break;
        }
        if (t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled) Hover(pointers_[t.id], t.id, nullptr);
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool finger = it->first >= 0;
        // Fingers that vanished from the input without an end are cancelled and forgotten. The tap
        // pointer's negative id keeps it out of this sweep.
        if (finger && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            PointerUp(it->first, it->second.position, true);
            Hover(it->second, it->first, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiModule::ProcessMouse(World& world) {
    Input& input = world.input();
    constexpr int id = PointerEvent::kMouse;
    if (pointerCaptured_) {
        // Capture cancels a running press and ends the hover; further captured frames find nothing
        // left to do.
        if (pointers_.count(id)) {
            PointerUp(id, pointers_[id].position, true);
            Hover(pointers_[id], id, nullptr);
        }
        return;
    }
    Vec2 position = input.mousePosition();
    // Read before ConsumePointer, after which the buttons count as released.
    bool down = input.GetKeyDown(Key::Mouse0), up = input.GetKeyUp(Key::Mouse0), held = input.GetKey(Key::Mouse0);
    // The first sight of the mouse starts at its real position, so it makes no jump from the
    // origin.
    if (!pointers_.count(id)) pointers_[id].position = position;
    PointerMove(id, position);
    if (down) {
        // Asks for the target, not the receiver: a plain image without handlers also keeps the
        // press from gameplay.
        mousePressOnUi_ = HitTest(position).target != nullptr;
        if (mousePressOnUi_) PointerDown(id, position);
    }
    // A press that began on the UI is the UI's until released: gameplay sees the mouse buttons released meanwhile.
    if (mousePressOnUi_) input.ConsumePointer();
    if (up) {
        if (mousePressOnUi_) PointerUp(id, position, false);
        mousePressOnUi_ = false;
    } else if (!held && mousePressOnUi_) {
        // The button is no longer held but no release was reported, so the press ends without a
        // click.
        PointerUp(id, position, true);
        mousePressOnUi_ = false;
    }
}

void UiModule::ProcessTaps(World&) {
    std::vector<Vec2> taps;
    // Swapped out first, so a tap requested by a handler waits for the next frame.
    taps.swap(pendingTaps_);
    for (Vec2 at : taps) {
        PointerDown(kTapPointer, at);
        PointerUp(kTapPointer, at, false);
        Hover(pointers_[kTapPointer], kTapPointer, nullptr);
    }
}

void UiModule::ProcessKeys(World& world) {
    // Collected before any is pressed, because a click may rebuild items_ or destroy another
    // button; the Ref is tested for that. Press itself refuses blocked buttons.
    std::vector<Ref<UiButton>> pressed;
    for (const Item& item : items_)
        if (auto* button = dynamic_cast<UiButton*>(item.graphic))
            if (button->key != Key::None && world.input().GetKeyDown(button->key))
                pressed.push_back(Ref<UiButton>(button));
    for (auto& button : pressed)
        if (button) button->Press();
}

std::string UiModule::TapProblem(World& world, Object& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return "hidden";
    // Replaces items_ with a fresh layout, so the answer fits the scene as it is now.
    Layout(world);
    UiRect* rect = object.Get<UiRect>();
    if (!rect || !rect->laidOut()) return "not on a canvas";
    Vec2 center = rect->ScreenCenter();
    Hit hit = HitTest(center);
    if (!hit.target) return "nothing there takes pointers";
    // A hit on the object, on something below it or on something above it passes, so a label over
    // its own button does not count as cover.
    if (hit.target != &object && !hit.target->IsChildOf(object) && !object.IsChildOf(*hit.target))
        return "covered by " + hit.target->Path();
    return "";
}

bool UiModule::Tap(World& world, Object& object, std::string* problem) {
    std::string why = TapProblem(world, object);
    if (problem) *problem = why;
    if (!why.empty()) return false;
    // Keeps the point, not the object: the tap lands there even if the object moves before the
    // next frame.
    pendingTaps_.push_back(object.Get<UiRect>()->ScreenCenter());
    return true;
}

void UiModule::DrawOnce(std::shared_ptr<UiTexture> texture, Vec2 screenMin, Vec2 screenMax, Color tint) {
    // Sorting the corners lets callers give them in either order.
    overlays_.push_back(
        Overlay{std::move(texture), glm::min(screenMin, screenMax), glm::max(screenMin, screenMax), tint});
}

const UiDrawList& UiModule::Build(World& world) {
    // Trimmed before painting starts, not while the list is being filled.
    atlas_->TrimIfFull();
    list_.Clear();
    list_.screenSize = screenSize_;
    Layout(world);
    UiPainter painter(list_, *atlas_);
    for (const Item& item : items_)
        item.graphic->Paint(painter, *item.rect, item.alpha);
    // At scale 1 the overlay points are used as screen pixels; painted last, they cover every
    // canvas.
    screenRect_->ApplyRoot(screenSize_, 1);
    for (const Overlay& o : overlays_) {
        ShapeStyle style;
        style.color = o.tint;
        style.texture = o.texture.get();
        painter.Shape(*screenRect_, o.lo, o.hi, style, 1);
    }
    // Dropped once drawn, so callers must ask again for each draw.
    overlays_.clear();
    return list_;
}

}  // namespace eng
