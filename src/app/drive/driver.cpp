/*
 * Reads a script into lines, checks them all before the first one runs, then runs them in order
 * until one does not succeed. Commands advance the game through Frame, which times it, sends due
 * key releases, samples the watched objects and then calls the after-frame functions. Timings and
 * allocations gather over the frames until TakeStats formats them as one line of JSON and starts a
 * new period. The error count noted at construction and at restart is what contentFailed compares
 * with.
 */
#include "app/drive/driver.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/drive/allocations.h"
#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "app/game.h"
#include "engine/data/content_library.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {

DriverHooks& Hooks() {
    static DriverHooks hooks;
    return hooks;
}

std::string ScriptLine::Rest(size_t first) const {
    std::string rest;
    for (size_t i = first; i < words.size(); ++i)
        rest += (i > first ? " " : "") + words[i];
    return rest;
}

std::string ScriptLine::Where() const {
    return fmt::format("{}:{}: {}", file, number, text);
}

std::vector<ScriptLine> ReadScript(std::istream& in, const std::string& name) {
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // script file.
        ++number;
        // A '#' cuts the line wherever it stands, even inside a word; without one, find gives npos
        // and the whole line stays.
        std::string code = text.substr(0, text.find('#'));
        std::istringstream words(code);
        ScriptLine line{name, number, {}, {}};
        for (std::string word; words >> word;)
            line.words.push_back(word);
        if (line.words.empty()) continue;
        line.text = line.Rest(0);
        lines.push_back(std::move(line));
    }
    return lines;
}

Driver::Driver(Game& game, int framesPerSecond) : game_(game), fps_(std::max(1, framesPerSecond)) {
    Watch("hero");
    Watch("player");
    contentErrorsAtStart_ = game.content().errors().count();
    if (Hooks().physicsSeconds) statsPhysicsStart_ = Hooks().physicsSeconds(world());
}

bool Driver::Restart() {
    // Key releases still waiting belong to the run that is ending, so they are dropped.
    releases_.clear();
    // The names stay watched but their samples are cleared, so no speed is measured from a
    // position before the restart.
    for (auto& [name, watched] : watched_)
        watched = {};
    if (!game_.Restart()) return false;
    contentErrorsAtStart_ = game_.content().errors().count();
    if (Hooks().physicsSeconds) statsPhysicsStart_ = Hooks().physicsSeconds(world());
    return true;
}

eng::World& Driver::world() {
    return game_.world();
}

bool Driver::contentFailed() const {
    return game_.content().errors().count() != contentErrorsAtStart_;
}

int Driver::FramesFor(double seconds) const {
    // At 60 frames a second, 0.25 s is 15 frames. The clamp comes before the cast because a double
    // too large for an int has no defined conversion; the longest wait, 1e6 s at 1000 frames a
    // second, just reaches the upper bound.
    return int(std::clamp(std::round(seconds * fps_), 0.0, 1e9));
}

bool Driver::Check(const std::vector<ScriptLine>& lines) {
    for (const auto& line : lines) {
        const Command* command = CommandTable::Instance().Find(line.words[0]);
        std::string problem;
        if (!command)
            problem = fmt::format("unknown command '{}'", line.words[0]);
        else if (command->check)
            problem = command->check(line);
        if (!problem.empty()) {
            std::fprintf(stderr, "%s: %s%s%s\n", line.Where().c_str(), problem.c_str(), command ? "; usage: " : "",
                         command ? command->usage.c_str() : "");
            return false;
        }
        // Objects whose speed a line asks for are measured from the start.
        for (size_t i = 1; i < line.words.size(); ++i)
            if (line.words[i].ends_with(".speed")) Watch(ObjectOfPath(line.words[i]));
    }
    return true;
}

int Driver::Run(std::istream& script, const std::string& name) {
    std::vector<ScriptLine> lines = ReadScript(script, name);
    if (!Check(lines)) return Outcome::Bad;
    // Catches content errors that came up between the driver's construction and the first command.
    if (contentFailed()) return Outcome::Bad;
    for (const auto& line : lines) {
        Outcome outcome = CommandTable::Instance().Find(line.words[0])->run(*this, line);
        // A command that passed still ends the run as Bad if content errors appeared meanwhile; a
        // command's own failure keeps its code and message.
        if (outcome.code == Outcome::Ok && contentFailed()) return Outcome::Bad;  // Logged by the library.
        if (outcome.code != Outcome::Ok) {
            std::fprintf(stderr, "%s: %s\n", line.Where().c_str(), outcome.message.c_str());
            if (outcome.code == Outcome::Failed && !failureShot_.empty()) {
                // What the game showed when the check failed, for whoever reads the failure.
                ScriptLine shot = line;
                // The copy keeps the failing line's file and number. The picture's own outcome is
                // ignored, so the exit code remains that of the failed check.
                shot.words = {"shot", failureShot_};
                if (const Command* command = CommandTable::Instance().Find("shot")) command->run(*this, shot);
            }
            return outcome.code;
        }
    }
    return Outcome::Ok;
}

void Driver::Frame() {
    uint64_t allocationsBefore = allocationCount.load();
    auto start = std::chrono::steady_clock::now();
    game_.Frame(frameSeconds());
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    frameAllocations_ += allocationCount.load() - allocationsBefore;  // The game's, not the driver's own.
    frameMs_.push_back(ms);
    statsCpuMs_ += ms;

    // Releases go out after the game's frame, so a key that was pressed with a release pending is
    // down for that whole frame.
    for (int key : releases_)
        world().input().KeyEvent(eng::Key(key), false);
    releases_.clear();
    // Sampled before the after-frame functions, so these read speeds that include the frame just
    // played.
    SampleWatched();
    for (size_t i = 0; i < afterFrame_.size(); ++i)
        afterFrame_[i](*this);
}

void Driver::Watch(const std::string& objectName) {
    // An object already watched keeps its last sample, so asking again does not reset its speed.
    if (!objectName.empty()) watched_.try_emplace(objectName);
}

void Driver::SampleWatched() {
    for (auto& [name, w] : watched_) {
        eng::Object* object = PathTable::Instance().FindObject(world(), name);
        if (!object) {
            // Forgetting the sample means an object that comes back starts at speed 0 instead of
            // showing a jump.
            w = {};
            continue;
        }
        eng::Vec3 now = object->transform().position();
        // Moving 0.1 m in a frame of 1/60 s gives 6 m/s. If the name now finds another object, the
        // distance between the two is no speed, so it reads 0 for this frame.
        w.speed = w.id == object->InstanceId() ? eng::Length(eng::Flat(now - w.last)) / float(frameSeconds()) : 0.0f;
        w.id = object->InstanceId();
        w.last = now;
    }
}

float Driver::SpeedOf(eng::Object& object) {
    // Matches by instance and not by name, so an object watched as "player" also serves a request
    // that reached it by its path.
    for (auto& [name, w] : watched_)
        if (w.id == object.InstanceId()) return w.speed;
    Watch(object.Path());
    // Sampled here so that the next Frame can already measure a speed; this first call has nothing
    // to compare with and returns 0.
    watched_[object.Path()] = {object.InstanceId(), object.transform().position(), 0};
    return 0;
}

namespace {

// Takes a copy to sort, which leaves the caller's list in the order of the frames.
double Percentile(std::vector<double> sorted, double fraction) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank, counted from 0: for 5 frames and 0.5, ceil(2.5) is 3, so index 2, the
    // middle one.
    size_t index = size_t(std::ceil(fraction * double(sorted.size()))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second number is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
    // Where it can't be read, the result is 0.
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Milliseconds(double ms) {
    return fmt::format("{:.3f}", ms);
}

}  // namespace

std::string Driver::TakeStats() {
    size_t frames = frameMs_.size();
    std::string physics = "null";
    if (Hooks().physicsSeconds) {
        double now = Hooks().physicsSeconds(world());
        physics = Milliseconds((now - statsPhysicsStart_) * 1000);
        // Moves the start on, so the next call reports only the physics time spent after this one.
        statsPhysicsStart_ = now;
    }
    std::string allocations = "null";
    if (allocationsCounted) {
        allocations = fmt::format("{:.1f}", frames ? double(frameAllocations_) / double(frames) : 0.0);
        frameAllocations_ = 0;
    }
    // A figure whose hook is not set is written as null, which sets it apart from a measured 0.
    auto count = [this](const std::function<int64_t(eng::World&)>& hook) {
        return hook ? std::to_string(hook(world())) : std::string("null");
    };
    std::string line = fmt::format(
        R"({{"frames":{},"cpu_ms":{},"physics_ms":{},"p50_ms":{},"p99_ms":{},"max_ms":{},"allocations":{},)"
        R"("objects":{},"rss_mb":{:.1f},"draw_calls":{},"triangles":{}}})",
        frames, Milliseconds(statsCpuMs_), physics, Milliseconds(Percentile(frameMs_, 0.5)),
        Milliseconds(Percentile(frameMs_, 0.99)),
        Milliseconds(frameMs_.empty() ? 0 : *std::max_element(frameMs_.begin(), frameMs_.end())), allocations,
        world().ObjectCount(), ResidentMegabytes(), count(Hooks().drawCalls), count(Hooks().triangles));
    frameMs_.clear();
    statsCpuMs_ = 0;
    return line;
}

}  // namespace app
