/*
 * Restarts a pooled copy's trails and particles whenever it is enabled, and with a positive
 * lifetime schedules the switch-off that makes the copy free again.
 */
#include "vehicles/switching/pooled_effect.h"

#include <vector>

#include "engine/data/fields.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<PooledEffect> registration("PooledEffect");

constexpr const char* kFinishCall = "Finish";
}  // namespace

void PooledEffect::Describe(eng::Fields& f) {
    f("lifetime", lifetime, {.unit = "s", .min = 0});
}

void PooledEffect::OnEnable() {
    std::vector<eng::TrailRenderer*> trails;
    object().GetAllInChildren(trails, true);
    for (eng::TrailRenderer* trail : trails)
        trail->Clear();
    std::vector<eng::ParticleSystem*> particles;
    object().GetAllInChildren(particles, true);
    for (eng::ParticleSystem* system : particles) {
        system->Clear();
        system->Play();
    }
    // Drops any call still pending from an earlier use, so that it cannot cut this one short.
    CancelCall(kFinishCall);
    if (lifetime > 0) CallLater(kFinishCall, lifetime, &PooledEffect::Finish);
}

void PooledEffect::Finish() {
    object().SetActive(false);
}
