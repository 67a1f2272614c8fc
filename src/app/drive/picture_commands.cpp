// The driver's pictures and figures: `shot FILE.png`, `sheet STATE|CLIP FILE.png`, and `stats` with its physics
// time, draw calls and triangles.

#include <fmt/core.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/data/content_library.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/contact_sheet.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

std::string CheckPictureName(const std::string& file) {
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "the picture's name must end in .png";
    return {};
}

/// Writes a picture where the script names it, making its folder first (a script run from the top folder writes
/// into docs/, the same script under the tests into the build folder).
bool SavePicture(const eng::Image& image, const std::string& file) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return image.SavePng(file);
}

/// The picture's file name, "{size}" in it replaced by the screen's, such as 1024x768: one script run at several
/// sizes keeps a picture of each.
std::string PictureFile(Driver& driver, std::string file) {
    const GameOptions& options = driver.game().options();
    const std::string size = fmt::format("{}x{}", options.width, options.height);
    for (size_t at = file.find("{size}"); at != std::string::npos; at = file.find("{size}", at + size.size()))
        file.replace(at, 6, size);
    return file;
}

std::string CheckShot(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 1, 1); !problem.empty()) return problem;
    return CheckPictureName(line.words[1]);
}

std::string CheckSheet(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 2); !problem.empty()) return problem;
    return CheckPictureName(line.words[2]);
}

/// The hero in a state of his animator, or, when it has none of that name, in the clip at that content path.
Outcome RunSheet(Driver& driver, const ScriptLine& line) {
    eng::World& world = driver.world();
    const std::string& motion = line.words[1];
    eng::Object* hero = PathTable::Instance().FindObject(world, "hero");
    if (!hero) return Outcome::Fail("there is no hero in this scene");
    eng::Animator* animator = hero->GetInChildren<eng::Animator>();
    bool isState = animator && animator->controller && animator->controller->StateIndex(0, motion) >= 0;
    eng::Clip* clip = nullptr;
    if (!isState)
        if (auto* content = eng::ContentLibrary::Of(world)) clip = content->Load<eng::Clip>(motion);
    if (!isState && !clip) return Outcome::Fail("the hero has no state and there is no clip named " + motion);
    eng::Quat facing = hero->transform().rotation();
    auto pose = [&](float t) {
        if (isState) return animator->ShowState(motion, t);
        // A clip that turns on the spot shows its turn against the views: the body follows the root's heading.
        float seconds = t * clip->duration();
        hero->transform().SetRotation(facing * clip->RootAt(seconds).rotation);
        return eng::ShowClip(*hero, *clip, seconds);
    };
    eng::Image sheet;
    bool drawn = eng::DrawContactSheet(world, *hero, pose, sheet);
    hero->transform().SetRotation(facing);
    if (!drawn) return Outcome::Fail("the contact sheet could not be drawn");
    const std::string file = PictureFile(driver, line.words[2]);
    if (!SavePicture(sheet, file)) return Outcome::Fail("could not write " + file);
    return Outcome::Pass();
}

Outcome RunShot(Driver& driver, const ScriptLine& line) {
    eng::Renderer* renderer = driver.world().module<eng::Renderer>();
    eng::Image image;
    if (!renderer || !renderer->Capture(driver.world(), image)) return Outcome::Fail("nothing could be drawn");
    const std::string file = PictureFile(driver, line.words[1]);
    if (!SavePicture(image, file)) return Outcome::Fail("could not write " + file);
    return Outcome::Pass();
}

Outcome RunStats(Driver& driver, const ScriptLine&) {
    std::printf("%s\n", driver.TakeStats().c_str());
    std::fflush(stdout);
    return Outcome::Pass();
}

const bool physicsFigure = [] {
    Hooks().physicsSeconds = [](eng::World& world) {
        eng::Physics* physics = world.module<eng::Physics>();
        return physics ? physics->librarySeconds() : 0.0;
    };
    return true;
}();

CommandRegistration shot("shot", {"shot FILE.png", CheckShot, RunShot});
CommandRegistration sheet("sheet", {"sheet STATE|CLIP FILE.png", CheckSheet, RunSheet});
const CommandRegistration stats("stats", {"stats", CheckNone, RunStats});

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
