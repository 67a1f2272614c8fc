// The driver's input words: `key`, `mouse`, `look` (by pixels or at something), `tap ... until` and `swipe ...
// until`, pressed as a player's hands would.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/drive/commands.h"
#include "app/drive/condition.h"
#include "app/drive/paths.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace app {

void Look(Driver& driver, eng::Vec2 delta) {
    eng::Input& input = driver.world().input();
    input.MouseMoved(input.mousePosition() + delta, delta);
}

namespace {

// key NAME down|up|tap, mouse left|right down|up|tap, look DX DY

bool IsPress(const std::string& word) {
    return word == "down" || word == "up" || word == "tap";
}

void Press(Driver& driver, eng::Key key, const std::string& how) {
    driver.world().input().KeyEvent(key, how != "up");
    if (how == "tap") driver.ReleaseAfterFrame(int(key));
}

std::string CheckKey(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 2); !problem.empty()) return problem;
    if (eng::KeyFromName(line.words[1]) == eng::Key::None) return fmt::format("unknown key '{}'", line.words[1]);
    if (!IsPress(line.words[2])) return "wanted down, up or tap";
    return {};
}

Outcome RunKey(Driver& driver, const ScriptLine& line) {
    Press(driver, eng::KeyFromName(line.words[1]), line.words[2]);
    return Outcome::Pass();
}

std::string CheckMouse(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 2); !problem.empty()) return problem;
    if (line.words[1] != "left" && line.words[1] != "right") return "wanted left or right";
    if (!IsPress(line.words[2])) return "wanted down, up or tap";
    return {};
}

Outcome RunMouse(Driver& driver, const ScriptLine& line) {
    Press(driver, line.words[1] == "left" ? eng::Key::Mouse0 : eng::Key::Mouse1, line.words[2]);
    return Outcome::Pass();
}

bool LooksAt(const ScriptLine& line) {
    return line.words.size() >= 3 && line.words[1] == "at";
}

/// What `look at` follows: an object by name, or a point "X Y Z" in the world.
struct LookTarget {
    std::string object;
    std::optional<eng::Vec3> point;
    size_t words = 0;  ///< After "look at".
};

LookTarget ParseLookTarget(const ScriptLine& line) {
    LookTarget t;
    double x = 0, y = 0, z = 0;
    if (line.words.size() >= 5 && ParseNumber(line.words[2], x) && ParseNumber(line.words[3], y) &&
        ParseNumber(line.words[4], z)) {
        t.point = eng::Vec3(float(x), float(y), float(z));
        t.words = 3;
    } else {
        t.object = line.words[2];
        t.words = 1;
    }
    return t;
}

/// The first word after the look's target or turn: "until", or the end of the line.
size_t AfterLook(const ScriptLine& line) {
    return LooksAt(line) ? 2 + ParseLookTarget(line).words : 3;
}

std::string CheckLook(const ScriptLine& line) {
    double dx = 0, dy = 0;
    if (LooksAt(line)) {
        if (line.words.size() == AfterLook(line)) return {};
    } else {
        if (line.words.size() < 3 || !ParseNumber(line.words[1], dx) || !ParseNumber(line.words[2], dy))
            return "wanted two numbers of pixels, or at OBJECT";
        if (line.words.size() == 3) return {};
    }
    // look DX DY until PATH OP VALUE within S: the same turn every frame until the condition holds.
    // look at OBJECT until PATH OP VALUE within S: the mouse keeps the object in the middle of the view meanwhile.
    const size_t until = AfterLook(line);
    size_t within = WithinIndex(line);
    double seconds = 0;
    if (line.words.size() <= until || line.words[until] != "until" || within < until + 1 ||
        within + 2 != line.words.size() || !ParseNumber(line.words[within + 1], seconds) || seconds < 0 ||
        seconds > kMostSeconds)
        return "wanted look DX DY|at OBJECT|at X Y Z, then nothing or until PATH OP VALUE within SECONDS";
    Condition c;
    return Condition::Parse(line.words, until + 1, within, c);
}

/// How `look at` turns: within this many degrees the object counts as in the middle of the view.
constexpr float kCentredDegrees = 1.5f;
/// Pixels of mouse a frame for each degree still to turn (about a third of the angle left, a frame).
constexpr float kPixelsPerDegreeLeft = 1.0f;
constexpr float kMostPixels = 40;
constexpr float kDegreesPerRadian = 57.29578f;
/// The longest a bare `look at` turns before it gives up.
constexpr double kLookAtSeconds = 5;

/// Where a look at an object aims: the middle of the object's own collider (a body's chest), else its origin.
eng::Vec3 AimPoint(eng::Object& target) {
    if (auto* collider = target.Get<eng::Collider>()) return collider->bounds().center();
    return target.transform().position();
}

/// The mouse movement of one frame that turns the view toward `target`, as a player's hand follows what he
/// watches: a part of the angle that is left each frame, so that a moving target is followed and none is overshot.
/// Null when the view is already on it, or the target or the camera is gone.
std::optional<eng::Vec2> TurnToward(Driver& driver, const LookTarget& target, bool& centred) {
    centred = false;
    eng::World& world = driver.world();
    eng::Object* camera = PathTable::Instance().FindObject(world, "camera");
    if (!camera) return std::nullopt;
    eng::Vec3 aim;
    if (target.point) {
        aim = *target.point;
    } else {
        eng::Object* object = PathTable::Instance().FindObject(world, target.object);
        if (!object || !object->activeInHierarchy()) return std::nullopt;
        aim = AimPoint(*object);
    }
    eng::Vec3 to = aim - camera->transform().position();
    eng::Vec3 forward = camera->transform().forward();
    if (eng::Length(to) < 0.5f) return std::nullopt;
    to = eng::Normalized(to);
    auto pitch = [](eng::Vec3 v) { return std::asin(std::clamp(v.y, -1.0f, 1.0f)) * kDegreesPerRadian; };
    const float yawError = TurnDegrees(forward, to);
    const float pitchError = pitch(to) - pitch(forward);
    centred = std::abs(yawError) < kCentredDegrees && std::abs(pitchError) < kCentredDegrees;
    // The mouse turns the view right for a move right and up for a move up, about a third of a degree a pixel.
    const eng::Vec2 turn{std::clamp(yawError * kPixelsPerDegreeLeft, -kMostPixels, kMostPixels),
                         std::clamp(pitchError * kPixelsPerDegreeLeft, -kMostPixels, kMostPixels)};
    return turn;
}

Outcome RunLook(Driver& driver, const ScriptLine& line) {
    const bool at = LooksAt(line);
    double dx = 0, dy = 0;
    if (!at) {
        ParseNumber(line.words[1], dx);
        ParseNumber(line.words[2], dy);
    }
    const eng::Vec2 delta{float(dx), float(dy)};
    const size_t until = AfterLook(line);
    if (line.words.size() == until && !at) {
        Look(driver, delta);
        return Outcome::Pass();
    }
    const LookTarget target = at ? ParseLookTarget(line) : LookTarget{};
    const std::string targetName = target.point ? "the point" : target.object;
    if (line.words.size() == until) {
        // look at OBJECT: turns until the object is in the middle of the view.
        bool centred = false;
        for (int frame = 0; frame <= driver.FramesFor(kLookAtSeconds); ++frame) {
            std::optional<eng::Vec2> turn = TurnToward(driver, target, centred);
            if (!turn)
                return Outcome::Fail(fmt::format("nothing to look at: {} or the camera is not there", targetName));
            if (centred) return Outcome::Pass();
            Look(driver, *turn);
            driver.Frame();
        }
        return Outcome::Fail(fmt::format("the view did not come round to {} within {} s", targetName, kLookAtSeconds));
    }
    size_t within = WithinIndex(line);
    Condition c;
    Condition::Parse(line.words, until + 1, within, c);
    double seconds = 0;
    ParseNumber(line.words[within + 1], seconds);
    const int frames = driver.FramesFor(seconds);
    for (int frame = 0;; ++frame) {
        Reading reading = ReadPath(driver, c.path);
        if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
        if (c.Holds(reading)) return Outcome::Pass();
        if (frame == frames || driver.contentFailed())
            return Outcome::Fail(fmt::format("{} within {} s", c.Failure(reading), seconds));
        if (at) {
            // A target that is gone (felled, put away) leaves the view where it is.
            bool centred = false;
            if (std::optional<eng::Vec2> turn = TurnToward(driver, target, centred)) Look(driver, *turn);
        } else {
            Look(driver, delta);
        }
        driver.Frame();
    }
}

// swipe X Y DX DY until PATH OP VALUE within S

std::string CheckSwipe(const ScriptLine& line) {
    double x = 0, y = 0, dx = 0, dy = 0;
    if (line.words.size() < 6 || !ParseNumber(line.words[1], x) || !ParseNumber(line.words[2], y) || x < 0 || x > 1 ||
        y < 0 || y > 1 || !ParseNumber(line.words[3], dx) || !ParseNumber(line.words[4], dy) ||
        line.words[5] != "until")
        return "wanted swipe X Y DX DY until PATH OP VALUE within SECONDS, X and Y fractions of the screen";
    return CheckConditionWithin(line, 6);
}

/// A finger of its own for swipes, beside the tap finger.
constexpr int kSwipeFinger = 11;

/// A finger put down at X Y drags DX DY pixels a frame (y up) until the condition holds; when it has gone a
/// fifth of the screen it is lifted and put down at X Y again, as a thumb turning a camera round does.
Outcome RunSwipe(Driver& driver, const ScriptLine& line) {
    double x = 0, y = 0, dx = 0, dy = 0, seconds = 0;
    ParseNumber(line.words[1], x);
    ParseNumber(line.words[2], y);
    ParseNumber(line.words[3], dx);
    ParseNumber(line.words[4], dy);
    size_t within = WithinIndex(line);
    Condition c;
    Condition::Parse(line.words, 6, within, c);
    ParseNumber(line.words[within + 1], seconds);
    auto* ui = driver.world().module<eng::UiModule>();
    const eng::Vec2 screen = ui ? ui->screenSize() : eng::Vec2(1280, 720);
    const eng::Vec2 start = eng::Vec2(float(x), float(y)) * screen, step{float(dx), float(dy)};
    const float reach = screen.x * 0.2f;
    eng::Input& input = driver.world().input();
    eng::Vec2 at = start;
    bool down = false;
    const int frames = driver.FramesFor(seconds);
    for (int frame = 0;; ++frame) {
        Reading reading = ReadPath(driver, c.path);
        if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
        bool holds = c.Holds(reading);
        if (holds || frame == frames || driver.contentFailed()) {
            if (down) input.TouchEvent(kSwipeFinger, eng::Touch::Phase::Ended, at);
            if (holds) return Outcome::Pass();
            return Outcome::Fail(fmt::format("{} within {} s", c.Failure(reading), seconds));
        }
        if (!down) {
            at = start;
            input.TouchEvent(kSwipeFinger, eng::Touch::Phase::Began, at);
            down = true;
        } else if (glm::length(at - start) >= reach) {
            input.TouchEvent(kSwipeFinger, eng::Touch::Phase::Ended, at);
            down = false;
        } else {
            at += step;
            input.TouchEvent(kSwipeFinger, eng::Touch::Phase::Moved, at);
        }
        driver.Frame();
    }
}

// tap KEY|OBJECT every S until PATH OP VALUE within S

std::string CheckTapUntil(const ScriptLine& line) {
    double every = 0;
    if (line.words.size() < 5 || line.words[2] != "every" || !ParseNumber(line.words[3], every) || every <= 0 ||
        line.words[4] != "until")
        return "wanted tap KEY|OBJECT every SECONDS until PATH OP VALUE within SECONDS";
    return CheckConditionWithin(line, 5);
}

/// A finger of its own for `tap OBJECT`, above the ids scripts give theirs.
constexpr int kTapFinger = 10;

/// Puts the tap finger down on the object's centre; fails when a touch there would not reach it.
std::string FingerDown(Driver& driver, const std::string& name, eng::Vec2& at) {
    eng::World& world = driver.world();
    eng::Object* object = PathTable::Instance().FindObject(world, name);
    auto* ui = world.module<eng::UiModule>();
    if (!object || !ui) return fmt::format("no object {}", name);
    if (std::string problem = ui->TapProblem(world, *object); !problem.empty())
        return fmt::format("{} cannot be touched: {}", name, problem);
    at = object->Get<eng::UiRect>()->ScreenCenter();
    world.input().TouchEvent(kTapFinger, eng::Touch::Phase::Began, at);
    return {};
}

/// Presses and releases the key (or a finger on the on-screen object, lifted a frame later) at once and then every
/// S, until the condition holds: a fight is won by pressing until the enemy is down, however many blows it takes.
Outcome RunTapUntil(Driver& driver, const ScriptLine& line) {
    const eng::Key key = eng::KeyFromName(line.words[1]);
    double every = 0, seconds = 0;
    ParseNumber(line.words[3], every);
    size_t within = WithinIndex(line);
    ParseNumber(line.words[within + 1], seconds);
    Condition c;
    Condition::Parse(line.words, 5, within, c);
    const int frames = driver.FramesFor(seconds), period = std::max(2, driver.FramesFor(every));
    eng::Vec2 fingerAt(0);
    bool fingerDown = false;
    auto lift = [&] {
        if (fingerDown) driver.world().input().TouchEvent(kTapFinger, eng::Touch::Phase::Ended, fingerAt);
        fingerDown = false;
    };
    for (int frame = 0;; ++frame) {
        Reading reading = ReadPath(driver, c.path);
        if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
        if (c.Holds(reading) || frame == frames || driver.contentFailed()) {
            lift();
            if (c.Holds(reading)) return Outcome::Pass();
            return Outcome::Fail(fmt::format("{} within {} s", c.Failure(reading), seconds));
        }
        if (frame % period == 1) lift();
        if (frame % period == 0) {
            if (key != eng::Key::None) {
                driver.world().input().KeyEvent(key, true);
                driver.ReleaseAfterFrame(int(key));
            } else if (std::string problem = FingerDown(driver, line.words[1], fingerAt); !problem.empty()) {
                return Outcome::Fail(problem);
            } else {
                fingerDown = true;
            }
        }
        driver.Frame();
    }
}

const CommandRegistration tapUntil("tap",
                                   {"tap KEY|OBJECT every S until PATH OP VALUE within S", CheckTapUntil, RunTapUntil});
const CommandRegistration key("key", {"key NAME down|up|tap", CheckKey, RunKey});
const CommandRegistration mouse("mouse", {"mouse left|right down|up|tap", CheckMouse, RunMouse});
const CommandRegistration swipe("swipe", {"swipe X Y DX DY until PATH OP VALUE within S", CheckSwipe, RunSwipe});
const CommandRegistration look("look",
                               {"look DX DY|at OBJECT|at X Y Z [until PATH OP VALUE within S]", CheckLook, RunLook});

}  // namespace
}  // namespace app
