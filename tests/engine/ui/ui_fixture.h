#pragma once
// A world with the UI and touch controls on a 1920 x 1080 screen, and helpers to build canvases and press things.

#include <memory>

#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace eng::test {

class UiFixture : public SceneFixture {
public:
    UiFixture() {
        ui = &world.AddModule(std::make_unique<UiModule>(Vec2(1920, 1080)));
        touch = &world.AddModule(std::make_unique<TouchControls>());
        tweens = &world.AddModule(std::make_unique<Tweens>(world));
    }

    Object& MakeCanvas(int order = 0) {
        Object& o = Create("Canvas");
        o.Add<Canvas>().sortingOrder = order;
        return o;
    }
    /// A box at `center` (canvas units from the bottom left) of `size`.
    Object& Box(Object& parent, std::string name, Vec2 center, Vec2 size, bool image = true) {
        Object& o = Create(std::move(name), &parent);
        o.Add<UiRect>().Place(Vec2(0), center, size);
        if (image) o.Add<UiImage>();
        return o;
    }
    Vec2 Screen(Vec2 fraction) const { return fraction * ui->screenSize(); }
    void Finger(int id, Touch::Phase phase, Vec2 fraction) { world.input().TouchEvent(id, phase, Screen(fraction)); }
    void Mouse(Vec2 pixels) { world.input().MouseMoved(pixels, Vec2(0)); }

    UiModule* ui = nullptr;
    TouchControls* touch = nullptr;
    Tweens* tweens = nullptr;
};

}  // namespace eng::test
