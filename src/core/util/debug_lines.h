#pragma once
// Lines that gameplay code draws to show what it probed. They are kept for the frame they were drawn in, or for as
// many game seconds as asked, for a debug overlay or a test to read; a world without this module skips them.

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
        double until = 0;  ///< Game time after which the line goes; 0 for the frame it was drawn in.
    };

    std::string_view ModuleName() const override { return "DebugLines"; }
    void BeginFrame(eng::World& world) override;

    /// Into the world's module, when it has one; seconds of game time it stays beyond this frame.
    static void Draw(eng::World& world, eng::Vec3 from, eng::Vec3 to, eng::Color color, float seconds = 0);
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

}  // namespace QM_ThirdPerson
