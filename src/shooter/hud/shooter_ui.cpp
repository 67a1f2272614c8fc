/*
 * Feeds the gun and grenade displays and previews where a throw will land. Ammo, icon and
 * crosshair calls simply push values into widgets, while the grenade countdown runs as a routine
 * that raises OnGrenadeExplode when it runs out. UpdateTrajectory picks a far point from the
 * camera, asks the fighter for the matching launch velocity, simulates the flight, then places
 * line and marker and hands the top of the arc back to the fighter. OnCreate prepares the line and
 * marker that this relies on and hides both.
 */
#include "shooter/hud/shooter_ui.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/items/item.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "shooter/hud/shooter_crosshair_controller.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterUI> registration("ShooterUI");

constexpr float kAheadOfThrower = 2;   ///< m ahead of the thrower that the throw's far point starts from.
constexpr float kMarkerProbe = 0.5f;   ///< m the marker looks along the last segment for a surface.
constexpr int kHiddenLeadPoints = 3;   ///< Points at the hand that the line leaves out.
constexpr float kMinSegment = 0.001f;  ///< m

void SetShown(eng::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Switches the whole object that holds the component, so anything else on that object appears and
// disappears with it.
void SetShown(eng::Component* c, bool shown) {
    if (c) c->object().SetActive(shown);
}
}  // namespace

void ShooterUI::Describe(eng::Fields& f) {
    f("AmmoCountBar", AmmoCountBar);
    f("totalAmmoCount", totalAmmoCount);
    f("infiniteImage", infiniteImage);
    f("loadedAmmoCount", loadedAmmoCount);
    f("HandSprite", HandSprite);
    f("currentWeaponImage", currentWeaponImage);
    f("weaponUI", weaponUI);
    f("LocomotionUI", LocomotionUI);
    f("crosshairController", crosshairController);
    f("grenadeUI", grenadeUI);
    f("grenadeTimerImage", grenadeTimerImage);
    f("grenadeTimerText", grenadeTimerText);
    f("grenadeImage", grenadeImage);
    f("trajectoryLine", trajectoryLine);
    f("impactMarkerPrefab", impactMarkerPrefab);
    f("cameraForwardHit", cameraForwardHit, {.unit = "m"});
    f("hitPoint", hitPoint, {.unit = "m"});
    f("linePoints", linePoints, {.min = 0});
    f("timeStep", timeStep, {.unit = "s", .min = 0.001});
    f("maxTime", maxTime, {.unit = "s", .min = 0});
}

void ShooterUI::OnCreate() {
    i.Reset(this);
    SetImpactMarker();
    if (!trajectoryLine) {
        auto& line = object().Add<eng::LineRenderer>();
        line.startWidth = 0.1f;
        line.endWidth = 0.05f;
        line.startColor = eng::Color{1, 1, 1, 1};
        line.endColor = eng::Color{1, 1, 1, 0.5f};
        trajectoryLine.Reset(&line);
    }
    HideTrajectory();
}

void ShooterUI::OnDestroy() {
    // Cleared only if it still refers to this object; if it has since been pointed at another,
    // that one is kept.
    if (i.Get() == this) i.Reset();
}

void ShooterUI::SetImpactMarker() {
    // At most one marker is made, and one already assigned is kept. Without a prefab the preview
    // works with the line alone.
    if (impactMarker || impactMarkerPrefab.empty()) return;
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* marker = content ? content->Instantiate(impactMarkerPrefab) : nullptr;
    if (!marker) return;
    marker->SetActive(false);
    impactMarker.Reset(marker);
}

void ShooterUI::UpdateShooterUI(ShooterWeaponObject* gun) {
    if (!gun) return;
    if (loadedAmmoCount) loadedAmmoCount->SetText(std::to_string(gun->CurrentAmmoCount));
    const bool infinite = gun->ParentShooterFighter && gun->ParentShooterFighter->hasInfiniteAmmo;
    // The infinity sign and the total share the display, so exactly one is switched on; the
    // total's text is left stale while hidden.
    SetShown(infiniteImage.Get(), infinite);
    SetShown(totalAmmoCount.Get(), !infinite);
    if (!infinite && totalAmmoCount) totalAmmoCount->SetText(std::to_string(gun->TotalAmmoCount));
}

void ShooterUI::ShowWeaponIcon(const std::string& icon) {
    if (currentWeaponImage) currentWeaponImage->SetText("<icon=" + icon + ">");
}

void ShooterUI::StartThrowableItemTimer(ThrowableItem* throwable) {
    if (!throwable || !throwable->ammo) return;
    SetShown(grenadeTimerImage.Get(), true);
    SetShown(grenadeUI.Get(), true);
    // Ends a countdown still running, so that two routines never write to the same widgets and the
    // replaced one does not raise OnGrenadeExplode.
    StopRoutine(grenadeTimerCoroutine);
    grenadeTimerCoroutine = StartRoutine(GrenadeTimer(throwable));
}

void ShooterUI::StopGrenadeTimerUI(ThrowableItem* throwable) {
    if (!throwable || !throwable->ammo) return;
    SetShown(grenadeTimerImage.Get(), false);
    SetShown(grenadeUI.Get(), false);
    StopRoutine(grenadeTimerCoroutine);
}

eng::Routine ShooterUI::GrenadeTimer(ThrowableItem* throwable) {
    if (grenadeImage) grenadeImage->SetText("<icon=" + throwable->icon + ">");
    // The fuse is copied before the first wait, and throwable is not touched after it, so the item
    // may go away while the countdown runs.
    const float fuse = throwable->ammo ? throwable->ammo->timer : 0;
    float t = 0;
    while (t <= fuse) {
        // With a fuse of 4 s, t = 1 gives a share of 0.25, a fill of 0.75 and the text 3.0s. A
        // zero fuse counts as fully burnt, which avoids dividing by it.
        const float share = fuse > 0 ? t / fuse : 1;
        if (grenadeTimerImage) grenadeTimerImage->SetFillAmount(share < 0 ? 1 : 1 - std::clamp(share, 0.0f, 1.0f));
        if (grenadeTimerText) grenadeTimerText->SetText(fmt::format("{:.1f}s", fuse - t));
        co_await eng::NextFrame();
        t += world().time().deltaTime;
    }
    SetShown(grenadeUI.Get(), false);
    if (grenadeTimerImage) grenadeTimerImage->SetFillAmount(1);
    if (grenadeTimerText) grenadeTimerText->SetText("0");
    // Reached only when the time runs out; StopGrenadeTimerUI ends the routine earlier and raises
    // nothing.
    OnGrenadeExplode.Raise();
}

void ShooterUI::UpdateTrajectory(eng::Object* cameraObject, ShooterFighter* fighter) {
    ThrowableItem* throwable = fighter ? fighter->CurrentThrowableItem() : nullptr;
    ThrowableItemObject* held = fighter ? fighter->CurrentThrowableItemObject() : nullptr;
    ShooterAmmoObject* ammo = held ? held->CurrentEquippedAmmo.Get() : nullptr;
    // Leaves the line and marker as they were; taking them off the screen is up to HideTrajectory.
    if (!cameraObject || !throwable || !ammo) return;
    const eng::Transform& cam = cameraObject->transform();
    const eng::Vec3 v = eng::Normalized(cam.forward());
    const float d = throwable->maxThrowDistance;
    const eng::Vec3 p = fighter->transform().position();
    const eng::Vec3 f = fighter->transform().forward();
    // Starts at the thrower's ground position but at the camera's height. A thrower at the origin
    // and a camera 1.6 m up, both facing level along +Z, give (0, 1.6, 22) for a throw distance of
    // 20.
    cameraForwardHit = eng::Vec3(p.x + kAheadOfThrower * f.x + d * v.x, cam.position().y + d * v.y,
                                 p.z + kAheadOfThrower * f.z + d * v.z);
    const eng::Vec3 start = ammo->transform().position();
    const eng::Vec3 velocity = fighter->CalculateVelocityFromTargetPoint(start, cameraForwardHit);

    std::vector<eng::Vec3> points;
    PredictTrajectoryWithCollision(*fighter, start, velocity, points);
    eng::Vec3 end = cameraForwardHit;
    if (eng::LineRenderer* line = trajectoryLine.Get()) {
        // At least four points are needed before anything can be drawn. With fewer, the end stays
        // at the far point from the camera.
        if (int(points.size()) > kHiddenLeadPoints) {
            line->positions.assign(points.begin() + kHiddenLeadPoints, points.end());
            line->SetEnabled(true);
            end = points.back();
        } else {
            line->SetEnabled(false);
        }
    } else if (int(points.size()) > kHiddenLeadPoints) {
        end = points.back();
    }
    hitPoint = end;

    if (eng::Object* marker = impactMarker.Get()) {
        marker->transform().SetPosition(hitPoint);
        marker->SetActive(true);
        eng::Quat turn = eng::Identity();
        eng::Physics* physics = world().module<eng::Physics>();
        if (points.size() >= 2 && physics) {
            const eng::Vec3 dir = eng::Normalized(points.back() - points[points.size() - 2]);
            eng::RaycastHit hit;
            const uint32_t mask = ~(1u << fighter->object().layer());
            // The last point may lie exactly on the surface, so the ray starts 0.1 m before it and
            // reaches 0.4 m past it. If it finds nothing, as when the arc ends in mid-air, the
            // marker stays upright.
            if (physics->Raycast(points.back() - dir * 0.1f, dir, hit, kMarkerProbe, mask, eng::QueryTriggers::Ignore))
                turn = eng::FromToRotation(eng::kUp, hit.normal);
        }
        marker->transform().SetRotation(turn);
    }
    fighter->TargetAimPoint = GetAimPoint(start, cameraForwardHit, velocity);
}

void ShooterUI::HideTrajectory() {
    if (trajectoryLine) trajectoryLine->SetEnabled(false);
    SetShown(impactMarker.Get(), false);
}

eng::Vec3 ShooterUI::GetAimPoint(eng::Vec3 start, eng::Vec3, eng::Vec3 velocity) const {
    const eng::Physics* physics = world().module<eng::Physics>();
    const float g = std::fabs(physics ? physics->gravity().y : -9.81f);
    const float t = g > 0 ? velocity.y / g : 0;
    return eng::Vec3(start.x + velocity.x * t, start.y + velocity.y * t - g * t * t / 2, start.z + velocity.z * t);
}

void ShooterUI::PredictTrajectoryWithCollision(ShooterFighter& fighter, eng::Vec3 start, eng::Vec3 velocity,
                                               std::vector<eng::Vec3>& points) const {
    points.clear();
    ThrowableItemObject* held = fighter.CurrentThrowableItemObject();
    ShooterAmmoObject* ammo = held ? held->CurrentEquippedAmmo.Get() : nullptr;
    eng::RigidBody* body = ammo ? ammo->rigidBody.Get() : nullptr;
    // Drag and mass come from the held ammo's body, so without one the list stays empty, and
    // UpdateTrajectory then draws no line.
    if (!body) return;
    points.push_back(start);
    if (linePoints <= 0) return;
    eng::Physics* physics = world().module<eng::Physics>();
    const eng::Vec3 gravity = physics ? physics->gravity() : eng::Vec3(0, -9.81f, 0);
    const float damping = body->drag;
    const float mass = body->mass > 0 ? body->mass : 1;
    const uint32_t mask = ~(1u << object().layer());
    eng::Vec3 current = start;
    for (int k = 1;; ++k) {
        const float s = eng::Length(velocity);
        const eng::Vec3 u = s > eng::kEpsilon ? velocity / s : eng::Vec3(0);
        // The speed is updated first and the step taken with the new value. Drag is linear, as s *
        // u is the velocity itself: doubling the speed doubles the slowdown, and doubling the mass
        // halves it.
        velocity += timeStep * (gravity - damping * s * u / mass);
        const eng::Vec3 next = current + timeStep * velocity;
        points.push_back(next);
        const float segment = eng::Distance(current, next);
        eng::RaycastHit hit;
        // Each step is tested as a straight segment, so a thin wall between two points is still
        // met. Tiny segments are skipped, as they have no reliable direction.
        if (physics && segment > kMinSegment &&
            physics->Raycast(current, next - current, hit, segment, mask, eng::QueryTriggers::Ignore)) {
            // Replaces the point beyond the surface, so the line ends on it and the marker can
            // stand there.
            points.back() = hit.point;
            return;
        }
        current = next;
        // Checked after the point is added: with timeStep 0.25 and maxTime 1, the sixth step is
        // the last, since 1.25 is the first value above 1. The other limit allows linePoints steps
        // besides the start.
        if (maxTime < timeStep * float(k - 1) || k >= linePoints) return;
    }
}

void ShooterUI::SetCrosshairActive(bool showLines, bool showCrosshair) {
    if (ShooterCrosshairController* crosshair = crosshairController.Get())
        crosshair->HandleCrosshairVisiblity(showLines, showCrosshair);
}

}  // namespace QM_ShooterSystem
