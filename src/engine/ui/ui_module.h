#pragma once
// The UI's part in the frame. At the start of a frame it lays out every canvas, turns the mouse, the fingers and
// button keys into pointer events and clicks; when the renderer asks, it draws every canvas into one draw list.
//
// A press that lands on the UI is not also a fire or attack press: the mouse buttons read as released to
// gameplay while the press is held (Input::ConsumePointer).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/module.h"
#include "engine/scene/ref.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class Canvas;
class UiGraphic;
class UiPanel;
class UiRect;
class Component;

class UiModule final : public Module {
public:
    explicit UiModule(Vec2 screenSize = Vec2(1280, 720));
    ~UiModule() override;
    std::string_view ModuleName() const override { return "UI"; }

    /// Pixels of the window or the shot; any size down to 1 x 1.
    void SetScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screenSize_; }
    GlyphAtlas& glyphs() { return *atlas_; }

    /// The touch layout shows from the first touch on, or when asked for (--touch).
    bool touchLayout() const { return touchLayout_; }
    void SetTouchLayout(bool on) { touchLayout_ = on; }
    /// While the mouse turns the camera the host captures it, and the UI leaves the mouse alone.
    void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    bool pointerCaptured() const { return pointerCaptured_; }
    /// True while an open panel, or any button outside the HUD, can be clicked: the host should free the pointer.
    /// As of the last layout.
    bool WantsFreePointer(World& world);

    void BeginFrame(World& world) override;
    void OnSceneUnloading(World& world) override;

    /// A picture drawn over every canvas in the next draw only, tinted, between two screen points (pixels from
    /// the bottom left); none draws the tint alone. For overlays drawn afresh every frame, like a crosshair.
    void DrawOnce(std::shared_ptr<UiTexture> texture, Vec2 screenMin, Vec2 screenMax, Color tint);

    /// Lays out and draws every canvas, lowest sorting order first.
    const UiDrawList& Build(World& world);
    const UiDrawList& drawList() const { return list_; }

    /// One drawn thing of the last layout, in drawing order.
    struct Item {
        UiGraphic* graphic = nullptr;
        UiRect* rect = nullptr;
        float alpha = 1;
        bool blocksPointer = true;
        bool interactable = true;
    };
    void Layout(World& world);
    const std::vector<Item>& items() const { return items_; }

    /// Canvases list themselves while enabled in an active object, so that the layout need not search the scene.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    struct Hit {
        Object* target = nullptr;    ///< The topmost pointer target under the point.
        Object* receiver = nullptr;  ///< The object its events go to: it or a parent with a pointer handler.
    };
    /// Against the last layout.
    Hit HitTest(Vec2 screen) const;

    /// Whether a component may act (its object shown, no group above it blocking or non-interactable), as of the
    /// last layout. Hidden components are not in it.
    bool CanAct(const Component& component) const;

    /// Why a tap on the object's centre would not reach it ("" when it would): hidden, not laid out, or covered.
    std::string TapProblem(World& world, Object& object);
    /// A tap (down and up) on the object's centre at the next frame's start; false with the problem otherwise.
    bool Tap(World& world, Object& object, std::string* problem = nullptr);

private:
    struct Pointer {
        Ref<Object> hovered;
        Ref<Object> pressed;
        Vec2 position{0};
        Vec2 pressPosition{0};
        bool down = false;
    };

    void Walk(Object& object, UiRect* parent, float alpha, bool blocks, bool interactable);
    void ProcessMouse(World& world);
    void ProcessTouches(World& world);
    void ProcessTaps(World& world);
    void ProcessKeys(World& world);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position, bool canceled);
    void Hover(Pointer& pointer, int id, Object* over);
    PointerEvent EventFor(int id, const Pointer& pointer, Vec2 position) const;

    Vec2 screenSize_;
    std::unique_ptr<GlyphAtlas> atlas_;
    UiDrawList list_;
    std::vector<Item> items_;
    std::vector<UiPanel*> panels_;      ///< Shown panels, as of the last layout.
    std::vector<UiGraphic*> graphics_;  ///< Scratch for the layout pass.
    std::vector<Canvas*> canvases_;     ///< Scratch for the layout pass: the root canvases in drawing order.
    std::vector<Canvas*> enabledCanvases_;
    bool canvasesFound_ = false;  ///< The scene has been searched once for canvases enabled before the module came.
    std::map<int, Pointer> pointers_;
    std::vector<Vec2> pendingTaps_;
    struct Overlay {
        std::shared_ptr<UiTexture> texture;
        Vec2 lo, hi;
        Color tint;
    };
    std::vector<Overlay> overlays_;
    std::unique_ptr<UiRect> screenRect_;  ///< Screen pixels as a rectangle, for the overlays.
    bool touchLayout_ = false;
    bool pointerCaptured_ = false;
    bool mousePressOnUi_ = false;
};

}  // namespace eng
