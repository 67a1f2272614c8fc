#include "vehicles/helicopter/target_square_ui.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<TargetSquareUI> registration("TargetSquareUI");

constexpr float kLockedScale = 1.2f;
}  // namespace

void TargetSquareUI::Describe(eng::Fields& f) {
    f("MinScale", MinScale, {.min = 0});
    f("MaxScale", MaxScale, {.min = 0});
    f("MaxDistance", MaxDistance, {.unit = "m", .min = 0});
    f("target", target);
    f("mainCam", mainCam);
    f("squareImage", squareImage);
    f("rect", rect);
}

void TargetSquareUI::OnCreate() {
    if (!mainCam) mainCam.Reset(eng::Camera::Main(world()));
    if (!rect) rect.Reset(Get<eng::UiRect>());
    if (!squareImage) squareImage.Reset(GetInChildren<eng::UiImage>(true));
}

void TargetSquareUI::SetLocked(bool locked, eng::Color color) {
    if (squareImage) squareImage->color = color;
    if (rect) rect->scale = eng::Vec2(locked ? kLockedScale : 1);
}

void TargetSquareUI::SetTarget(eng::Transform* newTarget) {
    target.Reset(newTarget);
    // A square made during a frame only starts in the next one, and a square not yet placed sits at the middle of
    // the screen, over the aircraft: it goes over its target at once.
    if (newTarget) Place(*newTarget);
}

void TargetSquareUI::OnLateUpdate() {
    eng::Transform* t = target.Get();
    // A wrecked vehicle is switched off rather than destroyed: its square goes at once, as a destroyed one's does.
    if (!t || !t->object().activeInHierarchy()) {
        world().Destroy(object());
        return;
    }
    Place(*t);
}

void TargetSquareUI::Place(const eng::Transform& t) {
    // The view may have changed since the square was made (the cockpit camera): follow the one in use.
    if (!mainCam || !mainCam->IsActiveAndEnabled()) mainCam.Reset(eng::Camera::Main(world()));
    eng::Camera* camera = mainCam.Get();
    eng::UiRect* r = rect.Get();
    if (!camera || !r) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(t.position());
    if (squareImage) squareImage->SetEnabled(screen.z >= 0);
    if (screen.z < 0) return;
    eng::Object* parent = object().parent();
    eng::UiRect* frame = parent ? parent->Get<eng::UiRect>() : nullptr;
    if (frame && frame->laidOut()) {
        // Measured from the anchor in the frame, which is where an anchored position starts.
        const eng::Vec2 anchor = frame->localMin() + r->anchorMin * frame->rectSize();
        r->anchoredPosition = frame->ScreenToLocal(eng::Vec2(screen.x, screen.y)) - anchor;
    }
    const float distance = eng::Length(t.position() - camera->transform().position());
    const float nearness = 1 - eng::Clamp01(distance / MaxDistance);
    r->scale = eng::Vec2(MinScale + (MaxScale - MinScale) * nearness);
}

}  // namespace Skarn
