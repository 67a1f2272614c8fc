// `sheet STATE|CLIP FILE.png [OBJECT]`: a contact sheet of a clip (a path under content/) or of a state of the
// object's animator (the hero's unless named): eight moments across, seen from the side above and from the
// front below, each in a frame of its own, drawn by the renderer in the scene as it is.

#include <filesystem>

#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/data/content_library.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

constexpr int kMoments = 8;
constexpr glm::ivec2 kCell{240, 320};  // pixels of one moment
constexpr float kViewDistance = 4.6f;  // m from the subject
constexpr float kViewHeight = 0.95f;   // m above the subject's feet, where the camera looks

std::string CheckSheet(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 3); !problem.empty()) return problem;
    const std::string& file = line.words[2];
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "the picture's name must end in .png";
    return {};
}

/// What is shown: a clip posed directly, or a state of the subject's animator.
struct Subject {
    eng::Object* object = nullptr;
    const eng::Clip* clip = nullptr;
    eng::Animator* animator = nullptr;
    std::string state;
    float length = 0;

    /// Poses the subject at a share of the clip (0..1), turned by the clip's root path from where it stood.
    void Pose(float share, eng::Quat startRotation) {
        if (clip) {
            float t = clip->duration() * share;
            eng::ShowClip(*object, *clip, t);
            object->transform().SetRotation(startRotation * clip->RootAt(t).rotation);
        } else {
            animator->Play(state, -1, share);
            animator->Update(0);
        }
    }
};

std::string FindSubject(Driver& driver, const ScriptLine& line, Subject& out) {
    eng::World& world = driver.world();
    const std::string& what = line.words[1];
    std::string who = line.words.size() > 3 ? line.words[3] : "hero";
    out.object = PathTable::Instance().FindObject(world, who);
    if (!out.object) return "no object '" + who + "' to show";
    if (auto* library = eng::ContentLibrary::Of(world)) {
        std::error_code ec;
        if (std::filesystem::exists(library->root() / (what + ".json"), ec)) out.clip = library->Load<eng::Clip>(what);
    }
    if (out.clip) {
        if (!out.clip->baked()) return what + " is not a clip that could be baked";
        out.length = out.clip->duration();
        return {};
    }
    out.animator = out.object->GetInChildren<eng::Animator>(true);
    if (!out.animator || !out.animator->HasState(0, what))
        return "neither a clip nor a state of " + out.object->name() + "'s animator: " + what;
    out.state = what;
    out.animator->Play(what, 0, 0);
    out.animator->Update(0);
    out.length = out.animator->CurrentState().length;
    return {};
}

void Blit(const eng::Image& cell, eng::Image& sheet, int column, int row) {
    for (int y = 0; y < cell.height; ++y) {
        const uint8_t* from = &cell.pixels[size_t(y) * size_t(cell.width) * 4];
        uint8_t* to = &sheet.pixels[(size_t(row * kCell.y + y) * size_t(sheet.width) + size_t(column * kCell.x)) * 4];
        std::copy(from, from + size_t(cell.width) * 4, to);
    }
}

Outcome RunSheet(Driver& driver, const ScriptLine& line) {
    eng::World& world = driver.world();
    auto* renderer = world.module<eng::Renderer>();
    if (!renderer) return Outcome::Fail("nothing could be drawn");
    Subject subject;
    if (std::string problem = FindSubject(driver, line, subject); !problem.empty()) return Outcome::Fail(problem);

    eng::Transform& body = subject.object->transform();
    eng::Vec3 startPosition = body.position();
    eng::Quat startRotation = body.rotation();
    glm::ivec2 screen = renderer->screenSize();
    eng::Object& cameraObject = world.CreateObject("SheetCamera");
    auto& camera = cameraObject.Add<eng::Camera>();
    camera.fieldOfView = 32;
    renderer->SetScreenSize(kCell);

    eng::Image sheet;
    sheet.width = kCell.x * kMoments;
    sheet.height = kCell.y * 2;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 0);
    bool drawn = true;
    eng::Vec3 focus = startPosition + eng::Vec3(0, kViewHeight, 0);
    eng::Vec3 views[2] = {startRotation * eng::kRight, startRotation * eng::kForward};
    for (int row = 0; row < 2 && drawn; ++row) {
        eng::Vec3 eye = focus + views[row] * kViewDistance + eng::Vec3(0, row == 0 ? 0.4f : 0.1f, 0);
        cameraObject.transform().SetPosition(eye);
        cameraObject.transform().SetRotation(eng::LookRotation(focus - eye));
        for (int i = 0; i < kMoments && drawn; ++i) {
            bool loops = subject.clip ? subject.clip->loop : subject.animator->CurrentState().loop;
            subject.Pose(float(i) / float(loops ? kMoments : kMoments - 1), startRotation);
            eng::Image cell;
            drawn = renderer->Capture(world, cell);
            if (drawn) Blit(cell, sheet, i, row);
        }
    }
    renderer->SetScreenSize(screen);
    body.SetPosition(startPosition);
    body.SetRotation(startRotation);
    cameraObject.SetActive(false);
    world.Destroy(cameraObject);
    if (!drawn) return Outcome::Fail("nothing could be drawn");
    if (!sheet.SavePng(line.words[2])) return Outcome::Fail("could not write " + line.words[2]);
    return Outcome::Pass();
}

CommandRegistration sheet("sheet", {"sheet STATE|CLIP FILE.png [OBJECT]", CheckSheet, RunSheet});

}  // namespace
}  // namespace app
