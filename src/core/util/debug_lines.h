#pragma once
// Lines that gameplay code draws to show what it probed. They are kept for the frame they were drawn in, for a
// debug overlay or a test to read; a world without this module skips them.

#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/module.h"

namespace eng {
class World;
}

namespace QM_ThirdPerson {

class DebugLines final : public eng::Module {
public:
    struct Line {
        eng::Vec3 from{0}, to{0};
        eng::Color color;
    };

    std::string_view ModuleName() const override { return "DebugLines"; }
    void BeginFrame(eng::World&) override { lines_.clear(); }

    /// Into the world's module, when it has one.
    static void Draw(eng::World& world, eng::Vec3 from, eng::Vec3 to, eng::Color color);
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

}  // namespace QM_ThirdPerson
