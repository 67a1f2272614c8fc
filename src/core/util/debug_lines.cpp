#include "core/util/debug_lines.h"

#include "engine/scene/world.h"

namespace QM_ThirdPerson {

void DebugLines::Draw(eng::World& world, eng::Vec3 from, eng::Vec3 to, eng::Color color) {
    if (auto* lines = world.module<DebugLines>()) lines->lines_.push_back({from, to, color});
}

}  // namespace QM_ThirdPerson
