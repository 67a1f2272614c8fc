/*
 * Turns game time plus a junction's own offset into one light for each pair of arms, then swaps
 * lamp materials to match. Both lights come from the same cycle read half a cycle apart, and the
 * lamps are touched only when the pair of lights changes.
 */
#include "art/city/junction_signals.h"

#include <cmath>

#include "art/city/city_meshes.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace art {
namespace {
eng::ComponentRegistration<JunctionSignals> registration("JunctionSignals");
}

void JunctionSignals::Describe(eng::Fields& f) {
    f("cycleSeconds", cycleSeconds, {.unit = "s", .min = 2});
    f("amberSeconds", amberSeconds, {.unit = "s", .min = 0});
    f("offsetSeconds", offsetSeconds, {.unit = "s"});
    f("northSouth", northSouth);
    f("eastWest", eastWest);
    f("northSouthGreen", northSouthGreen);
}

JunctionSignals::Light JunctionSignals::NorthSouthAt(float seconds) const {
    float half = cycleSeconds * 0.5f;
    float t = eng::Repeat(seconds, cycleSeconds);
    // With a 24 s cycle and 3 s amber: green below 9, amber from 9 to 12, red from 12 to 24.
    if (t >= half) return Light::Red;
    return t < half - amberSeconds ? Light::Green : Light::Amber;
}

JunctionSignals::Light JunctionSignals::EastWestAt(float seconds) const {
    return NorthSouthAt(seconds + cycleSeconds * 0.5f);
}

void JunctionSignals::OnUpdate() {
    float t = float(world().time().time) + offsetSeconds;
    Light ns = NorthSouthAt(t), ew = EastWestAt(t);
    northSouthGreen = ns == Light::Green;
    // Packs both lights into 0..8, so the initial -1 in shown_ matches no state and the first
    // update paints the lamps.
    int state = int(ns) * 3 + int(ew);
    if (state == shown_) return;
    shown_ = state;
    Show(northSouth, ns);
    Show(eastWest, ew);
}

void JunctionSignals::Show(std::vector<eng::Ref<eng::MeshRenderer>>& lamps, Light light) {
    const SignalMaterials& m = SignalMaterials::Get();
    for (size_t i = 0; i < lamps.size(); ++i)
        if (eng::MeshRenderer* r = lamps[i].Get()) {
            // The remainder doubles as the Light value, so a missing lamp must keep its slot in
            // the list.
            int lamp = int(i % 3);
            r->material = lamp == int(light) ? m.on[lamp] : m.off[lamp];
        }
}

}  // namespace art
