// The driver's checks and waits: `wait`, `expect`, `until`, the standing order `whenever ... click`, `print` and
// `keep`.

#include <fmt/core.h>

#include <cstdio>

#include "app/drive/commands.h"
#include "app/drive/condition.h"
#include "app/drive/paths.h"
#include "engine/data/json.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"

namespace app {
namespace {

// wait S

Outcome RunWait(Driver& driver, const ScriptLine& line) {
    double seconds = 0;
    ParseNumber(line.words[1], seconds);
    for (int i = driver.FramesFor(seconds); i > 0 && !driver.contentFailed(); --i)
        driver.Frame();
    return Outcome::Pass();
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
    return CheckConditionWithin(line, 1);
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

const CommandRegistration wait("wait", {"wait S", CheckSeconds, RunWait});
const CommandRegistration until("until", {"until PATH OP VALUE within S", CheckUntil, RunUntil});
const CommandRegistration expect("expect",
                                 {"expect PATH OP VALUE | expect PATH ~ VALUE TOLERANCE", CheckExpect, RunExpect});
const CommandRegistration whenever("whenever", {"whenever PATH OP VALUE click OBJECT", CheckWhenever, RunWhenever});
const CommandRegistration print("print", {"print PATH", CheckPrint, RunPrint});
const CommandRegistration keep("keep", {"keep NAME PATH", CheckKeep, RunKeep});

}  // namespace
}  // namespace app
