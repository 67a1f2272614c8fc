// The driver's pictures and drawing figures: `shot FILE.png`, and draw calls and triangles for `stats`.

#include "app/drive/commands.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace app {
namespace {

std::string CheckShot(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 1, 1); !problem.empty()) return problem;
    const std::string& file = line.words[1];
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "the picture's name must end in .png";
    return {};
}

Outcome RunShot(Driver& driver, const ScriptLine& line) {
    eng::Renderer* renderer = driver.world().module<eng::Renderer>();
    eng::Image image;
    if (!renderer || !renderer->Capture(driver.world(), image)) return Outcome::Fail("nothing could be drawn");
    if (!image.SavePng(line.words[1])) return Outcome::Fail("could not write " + line.words[1]);
    return Outcome::Pass();
}

CommandRegistration shot("shot", {"shot FILE.png", CheckShot, RunShot});

const bool figures = [] {
    Hooks().drawCalls = [](eng::World& world) -> int64_t {
        eng::Renderer* r = world.module<eng::Renderer>();
        return r ? r->lastFrame().drawCalls : 0;
    };
    Hooks().triangles = [](eng::World& world) -> int64_t {
        eng::Renderer* r = world.module<eng::Renderer>();
        return r ? r->lastFrame().triangles : 0;
    };
    return true;
}();

}  // namespace
}  // namespace app
