/*
 * Small independent components registered together: one turns its object to a target, one raises
 * events, one removes its object after a delay, and two write the world's time scale. Those two
 * share that single value, so whichever writes last decides the game's speed.
 */
#include "services/ui/small_behaviours.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<LookAtTargetEditor> lookAt("LookAtTargetEditor");
eng::ComponentRegistration<OnEnableDisableEvent> enableDisable("OnEnableDisableEvent");
eng::ComponentRegistration<DestroyAfterTime> destroyAfter("DestroyAfterTime");
eng::ComponentRegistration<TimeScaleForcefullyOne> forcefullyOne("TimeScaleForcefullyOne");
eng::ComponentRegistration<TimeScaleZero> zero("TimeScaleZero");

constexpr float kPausingScale = 0.01f;
}  // namespace

void LookAtTargetEditor::Describe(eng::Fields& f) {
    f("target", target);
    f.Method("LookAtTarget", &LookAtTargetEditor::LookAtTarget);
}

void LookAtTargetEditor::LookAtTarget() {
    if (!target) {
        eng::log::Warning("Target not assigned!");
        return;
    }
    transform().LookAt(target->position());
}

void OnEnableDisableEvent::Describe(eng::Fields& f) {
    f("OnEnableEvent", OnEnableEvent);
    f("OnDisableEvent", OnDisableEvent);
}

void DestroyAfterTime::Describe(eng::Fields& f) {
    f("ttime", ttime, {.unit = "s", .min = 0});
    f("isDisable", isDisable);
}

void DestroyAfterTime::OnStart() {
    CallLater("HandleAction", ttime, &DestroyAfterTime::HandleAction);
}

void DestroyAfterTime::HandleAction() {
    // Hiding keeps the object for later use, while destroying removes it for good.
    if (isDisable)
        object().SetActive(false);
    else
        world().Destroy(object());
}

void TimeScaleForcefullyOne::OnUpdate() {
    world().time().timeScale = 1;
}

void TimeScaleZero::Describe(eng::Fields& f) {
    f("previousTimeScale", previousTimeScale);
    f("applied", applied);
}

void TimeScaleZero::OnEnable() {
    float& scale = world().time().timeScale;
    previousTimeScale = scale;
    // If the game already runs at the pausing scale, someone else slowed it, so applied stays
    // false and OnDisable leaves the scale to them. Otherwise a scale of 1 becomes 0.01 here and
    // returns to 1 on disable. The exact comparison works because the same constant is written.
    if (scale != kPausingScale) {
        scale = kPausingScale;
        applied = true;
    }
}

void TimeScaleZero::OnDisable() {
    if (!applied) return;
    world().time().timeScale = previousTimeScale;
    applied = false;
}
