/*
 * Stores timed lines in a world module and drops the expired ones as each frame begins.
 */
#include "core/util/debug_lines.h"

#include <vector>

#include "engine/scene/world.h"

namespace QM_ThirdPerson {

void DebugLines::BeginFrame(eng::World& world) {
    const double now = world.time().time;
    std::erase_if(lines_, [now](const Line& line) { return line.until <= now; });
}

void DebugLines::Draw(eng::World& world, eng::Vec3 from, eng::Vec3 to, eng::Color color, float seconds) {
    auto* lines = world.module<DebugLines>();
    if (!lines) return;
    // An end time of 0 has already passed at the next BeginFrame, so the line lasts one frame.
    double until = seconds > 0 ? world.time().time + seconds : 0;
    lines->lines_.push_back({from, to, color, until});
}

}  // namespace QM_ThirdPerson
