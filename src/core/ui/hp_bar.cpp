/*
 * Shows a Damagable's health and breath by listening to its change events. Each event restarts a
 * routine that moves the shown fill toward the current fraction and writes it to the image; the
 * health routine then raises the bar's own events and handles death. The current fill amounts are
 * both what is displayed and where the next easing begins, so a restarted routine continues
 * without a jump. Subscriptions belong to the present damagable and must be removed before it is
 * replaced.
 */
#include "core/ui/hp_bar.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<HPBar> registration("HPBar");

// A maximum of zero or less gives an empty bar instead of a division by zero.
float Fraction(float value, float maximum) {
    return maximum > 0 ? value / maximum : 0;
}
}  // namespace

void HPBar::Describe(eng::Fields& f) {
    f("damagable", damagable);
    f("breathBarImg", breathBarImg);
    f("healthTxt", healthTxt);
    f("lookAtCamera", lookAtCamera);
    f("healthBarImg", healthBarImg);
    f("currentFillAmountHealth", currentFillAmountHealth, {.min = 0, .max = 1});
    f("currentFillAmountBreath", currentFillAmountBreath, {.min = 0, .max = 1});
    f("canvas", canvas);
}

void HPBar::OnCreate() {
    // A reference that is already set is kept; the search of the parents is a fallback.
    if (!damagable) damagable = GetInParent<QM_Core::Damagable>(true);
    if (!canvas) canvas = GetInChildren<eng::Canvas>(true);
}

// Snaps both fills to the current values without easing or raising events, and clears the death
// flag so that a bar shown again can report a new death.
void HPBar::OnEnable() {
    isDead_ = false;
    if (!damagable) return;
    Subscribe();
    currentFillAmountHealth = HealthFraction();
    currentFillAmountBreath = BreathFraction();
    WriteHealth();
    WriteBreath();
}

// Without the camera port or a hero camera, cam_ stays empty and OnLateUpdate leaves the bar's
// rotation alone.
void HPBar::OnStart() {
    if (auto* cameras = Port<IPlayerCameras>::Get())
        if (eng::Object* heroCamera = cameras->SuperHeroCamera()) cam_ = heroCamera->GetInChildren<eng::Camera>(true);
    if (!damagable) return;
    Subscribe();
    if (healthBarImg) healthBarImg->SetFillAmount(HealthFraction());
    ShowNumber();
}

void HPBar::OnDisable() {
    Unsubscribe();
}

void HPBar::OnDestroy() {
    Unsubscribe();
}

void HPBar::OnLateUpdate() {
    if (!lookAtCamera || !cam_) return;
    // Uses the camera's forward rather than the direction to the camera, so bars across the screen
    // stay parallel to the view.
    transform().SetRotation(eng::LookRotation(cam_->transform().forward(), eng::kUp));
}

void HPBar::Subscribe() {
    QM_Core::Damagable* health = damagable.Get();
    if (!health) return;
    // Removing first keeps a single handler, since OnEnable and OnStart both subscribe; a second
    // one would start the routine twice for each change.
    health->OnHealthUpdated.Remove(this, &HPBar::ControlHealthBar);
    health->OnHealthUpdated.Add(this, &HPBar::ControlHealthBar);
    health->OnBreathUpdating.Remove(this, &HPBar::ControlBreathBar);
    health->OnBreathUpdating.Add(this, &HPBar::ControlBreathBar);
}

void HPBar::Unsubscribe() {
    QM_Core::Damagable* health = damagable.Get();
    if (!health) return;
    health->OnHealthUpdated.Remove(this, &HPBar::ControlHealthBar);
    health->OnBreathUpdating.Remove(this, &HPBar::ControlBreathBar);
}

void HPBar::SetDamagable(QM_Core::Damagable* newDamagable) {
    if (!newDamagable) return;
    // Must come before the reassignment, while damagable still names the old source; otherwise its
    // events would keep driving this bar.
    Unsubscribe();
    damagable = newDamagable;
    Subscribe();
    isDead_ = false;
    currentFillAmountHealth = HealthFraction();
    currentFillAmountBreath = BreathFraction();
    WriteHealth();
    WriteBreath();
    ShowNumber();
}

float HPBar::HealthFraction() const {
    QM_Core::Damagable* health = damagable.Get();
    // If the source is gone, the shown value is returned, so the bar holds still and an easing
    // loop finds its target reached.
    return health ? Fraction(health->CurrentHealth(), health->MaxHealth()) : currentFillAmountHealth;
}

float HPBar::BreathFraction() const {
    QM_Core::Damagable* health = damagable.Get();
    return health ? Fraction(health->CurrentBreath(), health->MaxBreath()) : currentFillAmountBreath;
}

void HPBar::WriteHealth() {
    if (healthBarImg) healthBarImg->SetFillAmount(currentFillAmountHealth);
}

void HPBar::WriteBreath() {
    if (breathBarImg) breathBarImg->SetFillAmount(currentFillAmountBreath);
}

void HPBar::ShowNumber() {
    QM_Core::Damagable* health = damagable.Get();
    // Rounds down, so 37.9 reads 37 and a living target with 0.6 health reads 0.
    if (healthTxt && health) healthTxt->text = fmt::format("{}", int(std::floor(health->CurrentHealth())));
}

void HPBar::ControlHealthBar() {
    // Two routines would both lower the same fill. Stopping the old one also cancels a hide still
    // waiting after a death.
    if (healthCoroutine_) StopRoutine(healthCoroutine_);
    healthCoroutine_ = StartRoutine(HealthRoutine());
}

void HPBar::ControlBreathBar() {
    if (breathCoroutine_) StopRoutine(breathCoroutine_);
    breathCoroutine_ = StartRoutine(BreathRoutine());
}

eng::Routine HPBar::HealthRoutine() {
    if (canvas && !canvas->object().activeInHierarchy()) canvas->object().SetActive(true);
    float target = HealthFraction();
    while (target < currentFillAmountHealth) {
        // Read again each frame so that the target follows health that changes during the easing.
        target = HealthFraction();
        float step = world().time().deltaTime;
        currentFillAmountHealth = std::max(target, currentFillAmountHealth - step);
        WriteHealth();
        co_await eng::NextFrame();
    }
    currentFillAmountHealth = target;
    WriteHealth();
    OnHealthUpdated.Raise(currentFillAmountHealth);
    ShowNumber();
    QM_Core::Damagable* health = damagable.Get();
    // A change in the second after a death stops the routine before it hides the bar; once health is back the next
    // death must be told again.
    if (health && health->CurrentHealth() > 0) isDead_ = false;
    // The flag keeps a further health change at zero from raising OnDead again.
    if (health && health->CurrentHealth() <= 0 && !isDead_) {
        isDead_ = true;
        OnDead.Raise();
        // Real time, so slowed or paused game time does not hold up the hiding.
        co_await eng::RealSeconds(kHideAfterDeath);
        object().SetActive(false);
    }
}

// Works like HealthRoutine up to the settled fill, but raises no event and has no death step.
eng::Routine HPBar::BreathRoutine() {
    float target = BreathFraction();
    while (target < currentFillAmountBreath) {
        target = BreathFraction();
        currentFillAmountBreath = std::max(target, currentFillAmountBreath - world().time().deltaTime);
        WriteBreath();
        co_await eng::NextFrame();
    }
    currentFillAmountBreath = target;
    WriteBreath();
}

}  // namespace QM_ThirdPerson
