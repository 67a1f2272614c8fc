/*
 * Runs one shake as the component starts, with a strength that falls off linearly with the
 * camera's distance. With a PlayerController in the world the shake is passed on as an event;
 * otherwise a routine jitters the camera's local position frame by frame. Overlapping shakes share
 * the lens and its rest position through static members.
 */
#include "shooter/projectiles/explosion_shake.h"

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ExplosionShake> registration("ExplosionShake");
}

void ExplosionShake::Describe(eng::Fields& f) {
    f("amount", amount, {.unit = "m", .min = 0});
    f("duration", duration, {.unit = "s", .min = 0});
    f("range", range, {.unit = "m", .min = 0});
}

void ExplosionShake::OnStart() {
    eng::Camera* camera = eng::Camera::Main(world());
    if (!camera || range <= 0) return;
    float distance = eng::Distance(camera->transform().position(), transform().position());
    // With amount 0.35 and range 30, a blast 15 m away gives 0.175; from 30 m on it gives 0 and
    // nothing starts.
    float strength = amount * eng::Clamp01(1 - distance / range);
    if (strength <= 0) return;
    if (auto* hub = world().FindComponent<QM_Core::PlayerController>()) {
        hub->OnStartCameraShake.Raise(strength, duration);
        return;
    }
    // A lens on a mount: nothing else writes its local pose, so it can be shaken in place.
    eng::Transform& lens = camera->transform();
    if (!lens.parent()) return;
    lens_.Reset(&lens);
    // While another shake runs, the lens's current position includes its jitter, so the rest
    // recorded earlier is used instead.
    rest_ = shakenLens_.Get() == &lens ? shakenRest_ : lens.localPosition();
    shakenLens_.Reset(&lens);
    shakenRest_ = rest_;
    StartRoutine(Shake(lens_, rest_, strength));
}

void ExplosionShake::OnDestroy() {
    // Shake empties lens_ when it finishes, so this acts only on a shake cut short.
    if (lens_) lens_->SetLocalPosition(rest_);
}

eng::Routine ExplosionShake::Shake(eng::Ref<eng::Transform> lens, eng::Vec3 rest, float strength) {
    float left = duration;
    while (left > 0 && lens) {
        float fade = duration > 0 ? left / duration : 0;
        eng::Random& r = world().random("effects");
        eng::Vec3 jitter{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), 0};
        lens->SetLocalPosition(rest + jitter * (strength * fade));
        co_await eng::NextFrame();
        left -= world().time().deltaTime;
    }
    if (lens) lens->SetLocalPosition(rest);
    lens_.Reset(nullptr);
}

}  // namespace QM_ShooterSystem
