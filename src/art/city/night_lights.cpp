/*
 * Compares the current environment's night value with a threshold on each update, and enables or
 * disables the point lights when the answer changes. NightOf asks the renderer first and searches
 * the world only when there is no renderer module.
 */
#include "art/city/night_lights.h"

#include "engine/data/fields.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace art {
namespace {
eng::ComponentRegistration<NightLights> registration("NightLights");

float NightOf(eng::World& world) {
    // The renderer keeps the enabled environments; a look over the whole scene every frame cost a sixth of it.
    if (const eng::Renderer* renderer = world.module<eng::Renderer>()) {
        const eng::Environment* current = renderer->currentEnvironment();
        return current ? current->night : 0;
    }
    std::vector<eng::Environment*> all;
    world.FindComponents(all);
    const eng::Environment* newest = nullptr;
    // Among enabled environments the highest enableSerial wins; with none, night counts as 0.
    for (eng::Environment* e : all)
        if (e->enabled() && (!newest || e->enableSerial() > newest->enableSerial())) newest = e;
    return newest ? newest->night : 0;
}
}  // namespace

void NightLights::Describe(eng::Fields& f) {
    f("threshold", threshold, {.min = 0, .max = 1});
    f("lights", lights);
}

void NightLights::OnUpdate() {
    // Strictly above: a night equal to the threshold leaves the lamps off. The initial -1 in lit_
    // makes the first update set them either way.
    int lit = NightOf(world()) > threshold ? 1 : 0;
    if (lit == lit_) return;
    lit_ = lit;
    for (auto& ref : lights)
        if (eng::PointLight* l = ref.Get()) l->SetEnabled(lit == 1);
}

}  // namespace art
