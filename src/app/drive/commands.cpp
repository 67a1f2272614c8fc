#include "app/drive/commands.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "app/drive/named_place.h"
#include "app/drive/paths.h"
#include "app/game.h"
#include "engine/data/content_library.h"
#include "engine/data/json.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace app {

CommandTable& CommandTable::Instance() {
    static CommandTable table;
    return table;
}

void CommandTable::Add(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

const Command* CommandTable::Find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::string ExpectWords(const ScriptLine& line, size_t least, size_t most) {
    size_t n = line.words.size() - 1;
    if (n < least || n > most) return "wrong number of words";
    return {};
}

bool ParseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

float TurnDegrees(eng::Vec3 from, eng::Vec3 to) {
    constexpr float degreesPerRadian = 57.29578f;
    float turn = (std::atan2(to.x, to.z) - std::atan2(from.x, from.z)) * degreesPerRadian;
    while (turn > 180)
        turn -= 360;
    while (turn < -180)
        turn += 360;
    return turn;
}

namespace {

using eng::Value;

/// Links to objects and assets compare as their paths.
Value Plain(const Value& v) {
    if (v.IsReference() || v.IsAsset()) return ParseValue(v.ToJson());
    return v;
}

/// Numbers compare at float precision: fields are mostly floats, scripts write decimals.
bool Same(const Value& a, const Value& b) {
    Value x = Plain(a), y = Plain(b);
    if (x.IsNumber() && y.IsNumber()) return float(x.AsNumber()) == float(y.AsNumber());
    if (x.IsArray() && y.IsArray()) {
        if (x.Size() != y.Size()) return false;
        for (size_t i = 0; i < x.Size(); ++i)
            if (!Same(x[i], y[i])) return false;
        return true;
    }
    return x == y;
}

bool Near(const Value& a, const Value& b, double tolerance) {
    if (a.IsNumber() && b.IsNumber()) return std::abs(a.AsNumber() - b.AsNumber()) <= tolerance;
    if (a.IsArray() && b.IsArray() && a.Size() == b.Size()) {
        for (size_t i = 0; i < a.Size(); ++i)
            if (!Near(a[i], b[i], tolerance)) return false;
        return true;
    }
    return false;
}

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool Compare(const Value& actual, const std::string& op, const Value& wanted) {
    if (op == "==") return Same(actual, wanted);
    if (op == "!=") return !Same(actual, wanted);
    if (!actual.IsNumber() || !wanted.IsNumber()) return false;
    double a = actual.AsNumber(), b = wanted.AsNumber();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

/// Values a script kept with `keep NAME PATH`, for later comparisons as $NAME; they last across a restart.
std::map<std::string, Value, std::less<>>& Kept() {
    static std::map<std::string, Value, std::less<>> kept;
    return kept;
}

/// A value as a script writes it; $NAME is a kept value (a plain string until it is kept).
Value ScriptValue(const std::string& text) {
    if (text.size() > 1 && text[0] == '$')
        if (auto it = Kept().find(std::string_view(text).substr(1)); it != Kept().end()) return it->second;
    return ParseValue(text);
}

/// A comparison as a script writes it: PATH OP VALUE, or PATH ~ VALUE TOLERANCE.
struct Condition {
    std::string path;
    std::string op;
    Value wanted;
    double tolerance = 0;

    static std::string Parse(const std::vector<std::string>& words, size_t first, size_t last, Condition& out) {
        if (last < first + 3) return "wanted PATH OP VALUE";
        out.path = words[first];
        if (std::string problem = CheckPath(out.path); !problem.empty()) return problem;
        out.op = words[first + 1];
        std::string value;
        for (size_t i = first + 2; i < last; ++i)
            value += (i > first + 2 ? " " : "") + words[i];
        if (out.op == "~") {
            size_t space = value.rfind(' ');
            double tolerance = 0;
            if (space == std::string::npos || !ParseNumber(value.substr(space + 1), tolerance) || tolerance < 0)
                return "wanted PATH ~ VALUE TOLERANCE";
            out.tolerance = tolerance;
            value = value.substr(0, space);
        } else if (!IsOperator(out.op)) {
            return fmt::format("unknown operator '{}' (one of == != < <= > >= ~)", out.op);
        }
        out.wanted = ScriptValue(value);
        return {};
    }

    bool Holds(const Reading& reading) const {
        if (!reading.missing.empty()) return false;
        return op == "~" ? Near(reading.value, wanted, tolerance) : Compare(reading.value, op, wanted);
    }

    std::string Failure(const Reading& reading) const {
        std::string wantedText = op == "~" ? fmt::format("{} ~ {} ± {}", path, wanted.ToJson(), tolerance)
                                           : fmt::format("{} {} {}", path, op, wanted.ToJson());
        std::string actual = reading.missing.empty() ? reading.value.ToJson() : "null (" + reading.missing + ")";
        return fmt::format("wanted {}, got {}", wantedText, actual);
    }
};

size_t WithinIndex(const ScriptLine& line) {
    for (size_t i = line.words.size(); i-- > 1;)
        if (line.words[i] == "within") return i;
    return 0;
}

/// The longest wait a script may ask for: about eleven days of simulated time.
constexpr double kMostSeconds = 1e6;

// wait S

Outcome RunWait(Driver& driver, const ScriptLine& line) {
    double seconds = 0;
    ParseNumber(line.words[1], seconds);
    for (int i = driver.FramesFor(seconds); i > 0 && !driver.contentFailed(); --i)
        driver.Frame();
    return Outcome::Pass();
}

Outcome RunRestart(Driver& driver, const ScriptLine&) {
    if (!driver.Restart()) return Outcome::BadLine("the game did not start again");
    return Outcome::Pass();
}

std::string CheckSeconds(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 1, 1); !problem.empty()) return problem;
    double seconds = 0;
    if (!ParseNumber(line.words[1], seconds) || seconds < 0 || seconds > kMostSeconds)
        return "wanted seconds, 0 to 1000000";
    return {};
}

// expect PATH OP VALUE | expect PATH ~ VALUE TOLERANCE

std::string CheckExpect(const ScriptLine& line) {
    Condition c;
    return Condition::Parse(line.words, 1, line.words.size(), c);
}

Outcome RunExpect(Driver& driver, const ScriptLine& line) {
    Condition c;
    Condition::Parse(line.words, 1, line.words.size(), c);
    Reading reading = ReadPath(driver, c.path);
    if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
    return c.Holds(reading) ? Outcome::Pass() : Outcome::Fail(c.Failure(reading));
}

// until PATH OP VALUE within S

std::string CheckUntil(const ScriptLine& line) {
    size_t within = WithinIndex(line);
    double seconds = 0;
    if (!within || within + 2 != line.words.size() || !ParseNumber(line.words[within + 1], seconds) || seconds < 0 ||
        seconds > kMostSeconds)
        return "wanted ... within SECONDS at the end, 0 to 1000000";
    Condition c;
    return Condition::Parse(line.words, 1, within, c);
}

Outcome RunUntil(Driver& driver, const ScriptLine& line) {
    size_t within = WithinIndex(line);
    Condition c;
    Condition::Parse(line.words, 1, within, c);
    double seconds = 0;
    ParseNumber(line.words[within + 1], seconds);
    int frames = driver.FramesFor(seconds);
    for (int frame = 0;; ++frame) {
        Reading reading = ReadPath(driver, c.path);
        if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
        if (c.Holds(reading)) return Outcome::Pass();
        if (frame == frames || driver.contentFailed())
            return Outcome::Fail(fmt::format("{} within {} s", c.Failure(reading), seconds));
        driver.Frame();
    }
}

// tap KEY|OBJECT every S until PATH OP VALUE within S

std::string CheckTapUntil(const ScriptLine& line) {
    double every = 0;
    if (line.words.size() < 5 || line.words[2] != "every" || !ParseNumber(line.words[3], every) || every <= 0 ||
        line.words[4] != "until")
        return "wanted tap KEY|OBJECT every SECONDS until PATH OP VALUE within SECONDS";
    size_t within = WithinIndex(line);
    double seconds = 0;
    if (within < 5 || within + 2 != line.words.size() || !ParseNumber(line.words[within + 1], seconds) || seconds < 0 ||
        seconds > kMostSeconds)
        return "wanted ... within SECONDS at the end, 0 to 1000000";
    Condition c;
    return Condition::Parse(line.words, 5, within, c);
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

// whenever PATH OP VALUE click OBJECT

/// "click OBJECT" at the end of a `whenever` line: the index of "click", or 0.
size_t ClickIndex(const ScriptLine& line) {
    const size_t n = line.words.size();
    return n >= 3 && line.words[n - 2] == "click" ? n - 2 : 0;
}

std::string CheckWhenever(const ScriptLine& line) {
    size_t click = ClickIndex(line);
    if (click < 4) return "wanted whenever PATH OP VALUE click OBJECT";
    Condition c;
    return Condition::Parse(line.words, 1, click, c);
}

/// A standing order, as a player who always answers a panel the same way: each time the condition comes to hold,
/// the object is clicked once, as soon as a click can reach it; it is armed again once the condition has failed.
struct StandingClick {
    Condition condition;
    std::string object;
    std::string where;
    bool armed = true;
    int clicks = 0;

    void operator()(Driver& driver) {
        Reading reading = ReadPath(driver, condition.path);
        if (!reading.bad.empty() || !condition.Holds(reading)) {
            armed = true;
            return;
        }
        if (!armed) return;
        eng::Object* target = PathTable::Instance().FindObject(driver.world(), object);
        auto* ui = driver.world().module<eng::UiModule>();
        if (!target || !ui || !ui->Tap(driver.world(), *target)) return;
        armed = false;
        std::printf("%s: clicked %s (%d)\n", where.c_str(), object.c_str(), ++clicks);
        std::fflush(stdout);
    }
};

Outcome RunWhenever(Driver& driver, const ScriptLine& line) {
    StandingClick order;
    size_t click = ClickIndex(line);
    Condition::Parse(line.words, 1, click, order.condition);
    order.object = line.words[click + 1];
    order.where = fmt::format("{}:{}", line.file, line.number);
    driver.AfterEveryFrame(std::move(order));
    return Outcome::Pass();
}

// print PATH

std::string CheckPrint(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 1, 1); !problem.empty()) return problem;
    return CheckPath(line.words[1]);
}

Outcome RunPrint(Driver& driver, const ScriptLine& line) {
    Reading reading = ReadPath(driver, line.words[1]);
    if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
    std::printf("%s = %s\n", line.words[1].c_str(), eng::WriteJson(reading.value, false).c_str());
    std::fflush(stdout);
    return Outcome::Pass();
}

// keep NAME PATH

std::string CheckKeep(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 2); !problem.empty()) return problem;
    return CheckPath(line.words[2]);
}

Outcome RunKeep(Driver& driver, const ScriptLine& line) {
    Reading reading = ReadPath(driver, line.words[2]);
    if (!reading.bad.empty()) return Outcome::BadLine(reading.bad);
    if (!reading.missing.empty())
        return Outcome::Fail(fmt::format("nothing to keep at {}: {}", line.words[2], reading.missing));
    Kept()[line.words[1]] = reading.value;
    return Outcome::Pass();
}

// name NAME OBJECT

std::string CheckName(const ScriptLine& line) {
    return ExpectWords(line, 2, 2);
}

/// From here on NAME is the object found at OBJECT now (say, `player` while driving), wherever it goes later.
Outcome RunName(Driver& driver, const ScriptLine& line) {
    eng::Object* object = PathTable::Instance().FindObject(driver.world(), line.words[2]);
    if (!object) return Outcome::Fail(fmt::format("no object at {} to name", line.words[2]));
    PathTable::Instance().AddName(line.words[1],
                                  [named = eng::Ref<eng::Object>(object)](eng::World&) { return named.Get(); });
    return Outcome::Pass();
}

// set PATH VALUE

std::string CheckSet(const ScriptLine& line) {
    if (line.words.size() < 3) return "wanted PATH VALUE";
    return CheckPath(line.words[1]);
}

Outcome RunSet(Driver& driver, const ScriptLine& line) {
    std::string problem = WritePath(driver, line.words[1], ParseValue(line.Rest(2)));
    return problem.empty() ? Outcome::Pass() : Outcome::BadLine(problem);
}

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

void Look(Driver& driver, eng::Vec2 delta) {
    eng::Input& input = driver.world().input();
    input.MouseMoved(input.mousePosition() + delta, delta);
}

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
    size_t within = WithinIndex(line);
    double seconds = 0;
    if (within < 6 || within + 2 != line.words.size() || !ParseNumber(line.words[within + 1], seconds) || seconds < 0 ||
        seconds > kMostSeconds)
        return "wanted ... within SECONDS at the end, 0 to 1000000";
    Condition c;
    return Condition::Parse(line.words, 6, within, c);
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

// goto PLACE, spawn TEMPLATE X Y Z

eng::Object* Hero(Driver& driver) {
    return PathTable::Instance().FindObject(driver.world(), "hero");
}

Outcome RunGoto(Driver& driver, const ScriptLine& line) {
    std::vector<NamedPlace*> places;
    driver.world().FindComponents(places);
    NamedPlace* place = nullptr;
    for (NamedPlace* p : places)
        if (p->PlaceName() == line.words[1]) {
            place = p;
            break;
        }
    if (!place) return Outcome::BadLine(fmt::format("no place named '{}' in this scene", line.words[1]));
    eng::Object* hero = Hero(driver);
    if (!hero) return Outcome::BadLine("no hero in this scene");
    eng::Vec3 forward = eng::Flat(place->transform().forward());
    hero->transform().SetPose(place->transform().position(), eng::LookRotation(forward));
    for (auto& hook : Hooks().afterGoto)
        hook(driver.world(), *hero);
    return Outcome::Pass();
}

std::string CheckSpawn(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 4, 6); !problem.empty()) return problem;
    double v = 0;
    for (size_t i = 2; i < 5; ++i)
        if (!ParseNumber(line.words[i], v)) return "wanted TEMPLATE X Y Z [from OBJECT]";
    if (line.words.size() != 5 && (line.words.size() != 7 || line.words[5] != "from"))
        return "wanted TEMPLATE X Y Z [from OBJECT]";
    return {};
}

Outcome RunSpawn(Driver& driver, const ScriptLine& line) {
    double x = 0, y = 0, z = 0;
    ParseNumber(line.words[2], x);
    ParseNumber(line.words[3], y);
    ParseNumber(line.words[4], z);
    eng::Vec3 offset{float(x), float(y), float(z)};
    eng::Vec3 at = offset;
    eng::Quat facing = eng::Identity();
    // The offset is in the hero's frame: x to his right, z ahead; from his feet, or from the object named.
    eng::Object* origin = Hero(driver);
    if (line.words.size() == 7) {
        origin = PathTable::Instance().FindObject(driver.world(), line.words[6]);
        if (!origin) return Outcome::Fail(fmt::format("no object named '{}'", line.words[6]));
    }
    if (eng::Object* hero = Hero(driver)) facing = eng::LookRotation(eng::Flat(hero->transform().forward()));
    if (origin) at = origin->transform().position() + facing * offset;
    // A bad template is a content fault: the library's line names it, and the script stops with exit code 2.
    if (!driver.game().content().Instantiate(line.words[1], at, facing) && !driver.contentFailed())
        return Outcome::BadLine(fmt::format("could not spawn '{}'", line.words[1]));
    return Outcome::Pass();
}

// monkey S

bool InsideWorld(eng::Vec3 p) {
    constexpr float kHalfWidth = 20000, kLowest = -1000, kHighest = 10000;  // m
    return std::abs(p.x) <= kHalfWidth && std::abs(p.z) <= kHalfWidth && p.y >= kLowest && p.y <= kHighest;
}

eng::Object* FirstNonFinite(const std::vector<eng::Object*>& objects) {
    for (eng::Object* o : objects) {
        if (!eng::IsFinite(o->transform().position()) || !eng::IsFinite(o->transform().rotation())) return o;
        if (eng::Object* bad = FirstNonFinite(o->children())) return bad;
    }
    return nullptr;
}

class Monkey {
public:
    explicit Monkey(Driver& driver) : driver_(driver), random_(driver.world().random()) {}

    void Act() {
        float r = random_.Value();
        if (r < 0.4f)
            ToggleKey(kKeys[random_.Range(0, int(std::size(kKeys)))]);
        else if (r < 0.55f)
            ToggleKey(random_.Chance(0.7f) ? eng::Key::Mouse0 : eng::Key::Mouse1);
        else if (r < 0.8f)
            Look(driver_, eng::Vec2(random_.Range(-40.0f, 40.0f), random_.Range(-20.0f, 20.0f)));
        else if (r < 0.9f)
            Touch();
        else
            for (auto& action : Hooks().monkeyActions)
                action(driver_.world(), random_.Value());
    }

    void ReleaseAll() {
        for (int id = 0; id < 2; ++id)
            if (touching_[id]) driver_.world().input().TouchEvent(id, eng::Touch::Phase::Ended, touchAt_[id]);
        driver_.world().input().ReleaseAll();
    }

private:
    static constexpr eng::Key kKeys[] = {eng::Key::W,     eng::Key::A,         eng::Key::S,           eng::Key::D,
                                         eng::Key::Space, eng::Key::LeftShift, eng::Key::LeftControl, eng::Key::E,
                                         eng::Key::G,     eng::Key::R,         eng::Key::F,           eng::Key::Tab};

    void ToggleKey(eng::Key key) {
        eng::Input& input = driver_.world().input();
        input.KeyEvent(key, !input.GetKey(key));
    }

    void Touch() {
        const GameOptions& options = driver_.game().options();
        int id = random_.Range(0, 2);
        eng::Vec2 at(random_.Range(0.0f, float(options.width)), random_.Range(0.0f, float(options.height)));
        eng::Touch::Phase phase = !touching_[id]         ? eng::Touch::Phase::Began
                                  : random_.Chance(0.3f) ? eng::Touch::Phase::Ended
                                                         : eng::Touch::Phase::Moved;
        driver_.world().input().TouchEvent(id, phase, at);
        touching_[id] = phase != eng::Touch::Phase::Ended;
        touchAt_[id] = at;
    }

    Driver& driver_;
    eng::Random& random_;
    bool touching_[2] = {false, false};
    eng::Vec2 touchAt_[2];
};

Outcome RunMonkey(Driver& driver, const ScriptLine& line) {
    double seconds = 0;
    ParseNumber(line.words[1], seconds);
    Monkey monkey(driver);
    int frames = driver.FramesFor(seconds);
    Outcome outcome;
    for (int frame = 0; frame < frames && !driver.contentFailed(); ++frame) {
        monkey.Act();
        driver.Frame();
        if (eng::Object* bad = FirstNonFinite(driver.world().Roots())) {
            outcome = Outcome::Fail(fmt::format("'{}' has a non-finite transform after {} frames", bad->Path(), frame));
            break;
        }
        eng::Object* hero = Hero(driver);
        if (hero && !InsideWorld(hero->transform().position())) {
            eng::Vec3 p = hero->transform().position();
            outcome = Outcome::Fail(fmt::format("the hero left the world, at ({:.1f}, {:.1f}, {:.1f}) after {} frames",
                                                p.x, p.y, p.z, frame));
            break;
        }
    }
    monkey.ReleaseAll();
    return outcome;
}

// stats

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

std::string CheckNone(const ScriptLine& line) {
    return ExpectWords(line, 0, 0);
}

std::string CheckOneWord(const ScriptLine& line) {
    return ExpectWords(line, 1, 1);
}

const CommandRegistration wait("wait", {"wait S", CheckSeconds, RunWait});
const CommandRegistration until("until", {"until PATH OP VALUE within S", CheckUntil, RunUntil});
const CommandRegistration expect("expect",
                                 {"expect PATH OP VALUE | expect PATH ~ VALUE TOLERANCE", CheckExpect, RunExpect});
const CommandRegistration tapUntil("tap",
                                   {"tap KEY|OBJECT every S until PATH OP VALUE within S", CheckTapUntil, RunTapUntil});
const CommandRegistration whenever("whenever", {"whenever PATH OP VALUE click OBJECT", CheckWhenever, RunWhenever});
const CommandRegistration print("print", {"print PATH", CheckPrint, RunPrint});
const CommandRegistration keep("keep", {"keep NAME PATH", CheckKeep, RunKeep});
const CommandRegistration name("name", {"name NAME OBJECT", CheckName, RunName});
const CommandRegistration set("set", {"set PATH VALUE", CheckSet, RunSet});
const CommandRegistration key("key", {"key NAME down|up|tap", CheckKey, RunKey});
const CommandRegistration mouse("mouse", {"mouse left|right down|up|tap", CheckMouse, RunMouse});
const CommandRegistration swipe("swipe", {"swipe X Y DX DY until PATH OP VALUE within S", CheckSwipe, RunSwipe});
const CommandRegistration look("look",
                               {"look DX DY|at OBJECT|at X Y Z [until PATH OP VALUE within S]", CheckLook, RunLook});
const CommandRegistration goTo("goto", {"goto PLACE", CheckOneWord, RunGoto});
const CommandRegistration spawn("spawn", {"spawn TEMPLATE X Y Z [from OBJECT]", CheckSpawn, RunSpawn});
const CommandRegistration monkey("monkey", {"monkey S", CheckSeconds, RunMonkey});
const CommandRegistration stats("stats", {"stats", CheckNone, RunStats});
const CommandRegistration restart("restart", {"restart", CheckNone, RunRestart});

}  // namespace
}  // namespace app
