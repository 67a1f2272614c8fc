#pragma once
// The driver's commands by name. Each command registers itself in its own .cpp:
//
//   namespace {
//   app::CommandRegistration shot("shot", {"shot FILE.png", CheckShot, RunShot});
//   }

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/drive/driver.h"
#include "engine/math/math.h"

namespace app {

struct Command {
    std::string usage;  ///< "wait S": shown with a bad line.
    /// Looks at a line before the script runs: what is wrong with it, or empty.
    std::function<std::string(const ScriptLine&)> check;
    std::function<Outcome(Driver&, const ScriptLine&)> run;
};

class CommandTable {
public:
    static CommandTable& Instance();
    void Add(std::string name, Command command);
    const Command* Find(std::string_view name) const;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

struct CommandRegistration {
    CommandRegistration(const char* name, Command command) { CommandTable::Instance().Add(name, std::move(command)); }
};

/// Checks for a fixed number of words after the command's name.
std::string ExpectWords(const ScriptLine& line, size_t least, size_t most);
/// A number, or false.
bool ParseNumber(const std::string& word, double& out);
/// Degrees to turn about the vertical from the heading `from` to the heading `to`: negative to the left, positive
/// to the right, from -180 to 180.
float TurnDegrees(eng::Vec3 from, eng::Vec3 to);

/// The longest wait a script may ask for: about eleven days of simulated time.
constexpr double kMostSeconds = 1e6;
/// The index of the last "within" of a line, or 0.
size_t WithinIndex(const ScriptLine& line);
/// Checks for a condition from word `first` up to a closing "within SECONDS", 0 to kMostSeconds.
std::string CheckConditionWithin(const ScriptLine& line, size_t first);
/// Checks for one number of seconds, 0 to kMostSeconds.
std::string CheckSeconds(const ScriptLine& line);
/// Checks for no words after the command's name.
std::string CheckNone(const ScriptLine& line);

/// Moves the mouse by `delta` pixels, as a look.
void Look(Driver& driver, eng::Vec2 delta);
/// The hero of the scene, or nullptr.
eng::Object* Hero(Driver& driver);

}  // namespace app
