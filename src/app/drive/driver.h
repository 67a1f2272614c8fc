#pragma once
// The script driver: plays the game from a script, one command a line, on a fixed clock.
// Commands are looked up by name in a table (commands.h), so that new ones need no change here.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace app {

class Game;

/// One line of a script, split into words ("expect", "hero.speed", "~", "4.5", "0.1").
struct ScriptLine {
    std::string file;
    int number = 0;
    std::string text;
    std::vector<std::string> words;

    /// The words from `first` on, as written.
    std::string Rest(size_t first) const;
    /// "run.play:12: expect hero.speed ~ 4.5 0.1"
    std::string Where() const;
};

/// How a command ended: the driver's exit codes.
struct Outcome {
    enum Code { Ok = 0, Failed = 1, Bad = 2 };
    Code code = Ok;
    std::string message;

    static Outcome Pass() { return {}; }
    static Outcome Fail(std::string message) { return {Failed, std::move(message)}; }
    static Outcome BadLine(std::string message) { return {Bad, std::move(message)}; }
};

/// What others plug into the driver: measures and steps that need the renderer, physics, camera or UI.
struct DriverHooks {
    /// Seconds spent inside the physics library since start.
    std::function<double(eng::World&)> physicsSeconds;
    /// Of the last drawn frame.
    std::function<int64_t(eng::World&)> drawCalls;
    std::function<int64_t(eng::World&)> triangles;
    /// After goto has placed the hero: put the camera behind him.
    std::vector<std::function<void(eng::World&, eng::Object& hero)>> afterGoto;
    /// Called on some monkey frames with a random number in [0, 1): clicks on the UI and the like.
    std::vector<std::function<void(eng::World&, float random)>> monkeyActions;
};
DriverHooks& Hooks();

class Driver {
public:
    Driver(Game& game, int framesPerSecond);

    /// Checks every line, then runs them; returns the exit code (0, 1 or 2).
    int Run(std::istream& script, const std::string& name);

    /// Runs one frame of 1/fps seconds, with the input queued for it.
    void Frame();
    /// The game quits and starts again on the same profile; what the driver measured of the old world is dropped.
    bool Restart();
    /// Frames for `seconds` of unscaled simulated time.
    int FramesFor(double seconds) const;
    double frameSeconds() const { return 1.0 / fps_; }
    /// Set when content reported a fault during a frame: the script stops with exit code 2.
    bool contentFailed() const;

    Game& game() { return game_; }
    eng::World& world();

    /// A key released after the next frame (a tap).
    void ReleaseAfterFrame(int key) { releases_.push_back(key); }
    /// Horizontal speed over the last frame, m/s. Objects are measured from the first frame when a script line
    /// names them (lines are read ahead), else from the first time they are asked about.
    float SpeedOf(eng::Object& object);
    /// Measures the speed of the object this name finds, every frame.
    void Watch(const std::string& objectName);
    /// A step taken after every frame from now until the script ends, such as a standing `whenever` click.
    void AfterEveryFrame(std::function<void(Driver&)> step) { afterFrame_.push_back(std::move(step)); }

    /// A picture taken when a check fails (FILE.png; none when empty).
    void SetFailureShot(std::string file) { failureShot_ = std::move(file); }

    /// The frame measures since the last call, as one JSON line.
    std::string TakeStats();

private:
    struct Watched {
        uint64_t id = 0;  ///< The object found last frame.
        eng::Vec3 last{0};
        float speed = 0;
    };

    bool Check(const std::vector<ScriptLine>& lines);
    void SampleWatched();

    Game& game_;
    int fps_;
    std::vector<int> releases_;
    std::map<std::string, Watched> watched_;
    std::vector<std::function<void(Driver&)>> afterFrame_;
    std::vector<double> frameMs_;
    double statsCpuMs_ = 0;
    double statsPhysicsStart_ = 0;
    uint64_t frameAllocations_ = 0;
    int contentErrorsAtStart_ = 0;
    std::string failureShot_;
};

/// Reads a script's lines ("#" starts a comment).
std::vector<ScriptLine> ReadScript(std::istream& in, const std::string& name);

}  // namespace app
