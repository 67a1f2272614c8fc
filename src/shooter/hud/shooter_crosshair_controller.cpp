/*
 * Turns the fighter's events and movement into line positions, colours and hit marks. OnStart
 * collects the images and subscribes to the fighter; the handlers then make the sudden changes,
 * such as a wider spread or a restarted hit timer, and OnUpdate lets them settle frame by frame.
 * The placing methods derive positions from currentSpread and hitIndicatorTimer, and the handlers
 * call them too, so a shot shows without waiting for the next update. Widget references may be
 * left empty.
 */
#include "shooter/hud/shooter_crosshair_controller.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shooter/aiming/shooter_controller.h"
#include "shooter/shooter_fighter.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterCrosshairController> registration("ShooterCrosshairController");

void SetShown(eng::Component* c, bool shown) {
    if (c) c->object().SetActive(shown);
}

void Place(eng::UiRect* rect, eng::Vec2 at) {
    if (rect) rect->anchoredPosition = at;
}
}  // namespace

void ShooterCrosshairController::Describe(eng::Fields& f) {
    f("shooterController", shooterController);
    f("showCrosshairOnlyWhenAiming", showCrosshairOnlyWhenAiming);
    f("crosshairUIObject", crosshairUIObject);
    f("topLine", topLine);
    f("bottomLine", bottomLine);
    f("leftLine", leftLine);
    f("rightLine", rightLine);
    f("centerDot", centerDot);
    f("topLeftHitLine", topLeftHitLine);
    f("topRightHitLine", topRightHitLine);
    f("bottomLeftHitLine", bottomLeftHitLine);
    f("bottomRightHitLine", bottomRightHitLine);
    f("ObstructionHitIndicator", ObstructionHitIndicator);
    f("hitIndicatorDistance", hitIndicatorDistance, {.min = 0});
    f("hitIndicatorDuration", hitIndicatorDuration, {.unit = "s", .min = 0.01});
    f("hitIndicatorTimer", hitIndicatorTimer, {.unit = "s"});
    f("baseSpread", baseSpread, {.min = 0});
    f("maxSpread", maxSpread, {.min = 0});
    f("spreadPerShot", spreadPerShot, {.min = 0});
    f("moveSpread", moveSpread, {.min = 0});
    f("recoverSpeed", recoverSpeed, {.unit = "1/s", .min = 0});
    f("normalColor", normalColor);
    f("aimingColor", aimingColor);
    f("aimOnTargetColor", aimOnTargetColor);
    f("currentSpread", currentSpread);
    f("isAiming", isAiming);
    f("currentAimingColor", currentAimingColor);
}

void ShooterCrosshairController::OnStart() {
    crosshairLines.clear();
    // A missing line still takes a slot, as an empty reference, which keeps the list in its fixed
    // order; SetCrosshairColor skips it.
    for (eng::UiRect* rect : {topLine.Get(), bottomLine.Get(), leftLine.Get(), rightLine.Get(), centerDot.Get()})
        crosshairLines.emplace_back(rect ? rect->Get<eng::UiImage>() : nullptr);
    currentSpread = baseSpread;
    SetCrosshairColor(normalColor);
    for (eng::UiRect* line :
         {topLeftHitLine.Get(), topRightHitLine.Get(), bottomLeftHitLine.Get(), bottomRightHitLine.Get()})
        SetShown(line, false);
    if (!shooterController) shooterController.Reset(world().FindComponent<ShooterController>(true));
    ShooterFighter* fighter = shooterController ? shooterController->Shooter.Get() : nullptr;
    if (!fighter) return;
    // The handlers are added only here, so the controller and its fighter must be in place when
    // this runs. Without them the lines still draw, but no event reaches them.
    fighter->OnStartAim.Add(this, &ShooterCrosshairController::OnStartAim);
    fighter->OnStopAim.Add(this, &ShooterCrosshairController::OnStopAim);
    fighter->OnFire.Add(this, &ShooterCrosshairController::OnFire);
    fighter->OnHitDamagable.Add(this, &ShooterCrosshairController::ShowHitIndicator);
    fighter->OnTargetLocked.Add(this, &ShooterCrosshairController::OnTargetLocked);
    fighter->OnTargetCleared.Add(this, &ShooterCrosshairController::OnTargetCleared);
}

void ShooterCrosshairController::OnUpdate() {
    const float dt = world().time().deltaTime;
    const bool moving = shooterController && shooterController->IsFighterMoving();
    const float rest = baseSpread + (moving ? moveSpread : 0);
    // Works in both directions: with the defaults, starting to move eases the offset from 10 up to
    // 25 in 0.3 s, and stopping takes as long back. One shot's 8 units fade in 0.16 s.
    currentSpread = eng::MoveTowards(currentSpread, rest, recoverSpeed * dt);
    PlaceLines();
    if (hitIndicatorTimer > 0) {
        hitIndicatorTimer -= dt;
        if (hitIndicatorTimer <= 0) {
            for (eng::UiRect* line :
                 {topLeftHitLine.Get(), topRightHitLine.Get(), bottomLeftHitLine.Get(), bottomRightHitLine.Get()})
                SetShown(line, false);
        } else {
            PlaceHitLines();
        }
    }
    ShooterFighter* fighter = shooterController ? shooterController->Shooter.Get() : nullptr;
    if (fighter && fighter->IsAimPointObstructed)
        PlaceObstructionMarker();
    else
        SetShown(ObstructionHitIndicator.Get(), false);
}

void ShooterCrosshairController::HandleCrosshairVisiblity(bool enableLines, bool showEntireCrosshair) {
    for (eng::UiRect* line : {topLine.Get(), bottomLine.Get(), leftLine.Get(), rightLine.Get()})
        SetShown(line, enableLines);
    if (crosshairUIObject) crosshairUIObject->SetActive(showEntireCrosshair);
}

// Shots add up faster than they settle, to a ceiling: fired back to back from 10, the defaults
// give 18, 26 and then 30 instead of 34.
void ShooterCrosshairController::OnFire() {
    currentSpread = std::min(currentSpread + spreadPerShot, maxSpread);
    PlaceLines();
}

// A hit during a running marker restarts it at full time, so the lines jump back to the centre and
// fly out again.
void ShooterCrosshairController::ShowHitIndicator() {
    hitIndicatorTimer = hitIndicatorDuration;
    for (eng::UiRect* line :
         {topLeftHitLine.Get(), topRightHitLine.Get(), bottomLeftHitLine.Get(), bottomRightHitLine.Get()})
        SetShown(line, true);
    PlaceHitLines();
}

void ShooterCrosshairController::SetCrosshairColor(eng::Color color) {
    for (auto& image : crosshairLines)
        if (image) image->color = color;
}

// The flag is kept besides the colour because OnTargetCleared needs it to choose which colour to
// go back to.
void ShooterCrosshairController::SetAiming(bool aiming) {
    isAiming = aiming;
    SetCrosshairColor(aiming ? aimingColor : normalColor);
}

void ShooterCrosshairController::OnTargetLocked() {
    currentAimingColor = aimOnTargetColor;
    SetCrosshairColor(currentAimingColor);
}

void ShooterCrosshairController::OnTargetCleared() {
    SetCrosshairColor(isAiming ? aimingColor : normalColor);
}

void ShooterCrosshairController::PlaceLines() {
    Place(topLine.Get(), {0, currentSpread});
    Place(bottomLine.Get(), {0, -currentSpread});
    Place(leftLine.Get(), {-currentSpread, 0});
    Place(rightLine.Get(), {currentSpread, 0});
}

void ShooterCrosshairController::PlaceHitLines() {
    // The timer counts down while the lines move out: with 8 units and 0.2 s, 0.2 s left gives 0
    // and 0.05 s left gives 6. The duration is a divisor, hence the minimum above zero in
    // Describe.
    const float p = hitIndicatorDistance * std::clamp(1 - hitIndicatorTimer / hitIndicatorDuration, 0.0f, 1.0f);
    Place(topLeftHitLine.Get(), {-p, p});
    Place(topRightHitLine.Get(), {p, p});
    Place(bottomLeftHitLine.Get(), {-p, -p});
    Place(bottomRightHitLine.Get(), {p, -p});
}

void ShooterCrosshairController::PlaceObstructionMarker() {
    eng::UiRect* marker = ObstructionHitIndicator.Get();
    ShooterFighter* fighter = shooterController ? shooterController->Shooter.Get() : nullptr;
    if (!marker || !fighter) {
        SetShown(marker, false);
        return;
    }
    eng::Camera* camera = eng::Camera::Main(world());
    eng::Object* parent = marker->object().parent();
    eng::UiRect* frame = parent ? parent->Get<eng::UiRect>() : nullptr;
    // Until the parent has been laid out its rectangle cannot place anything, so the marker stays
    // as it was for this frame.
    if (!camera || !frame || !frame->laidOut()) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(fighter->BulletHitPoint);
    // A negative depth means the point is behind the camera, where its projection would still
    // yield screen coordinates, but for a spot the player cannot see.
    if (screen.z < 0) {
        SetShown(marker, false);
        return;
    }
    SetShown(marker, true);
    // The anchored position is relative to the parent, so screen coordinates are first converted
    // into the parent's space.
    marker->anchoredPosition = frame->ScreenToLocal(eng::Vec2(screen.x, screen.y));
}

}  // namespace QM_ShooterSystem
