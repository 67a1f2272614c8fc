// The game's log as a script sees it:
//
//   logged OP N TEXT...   how many lines written since the script began contain TEXT (as written, spaces and all),
//                         compared with N:   logged == 1 Device Detector = Low
//
// Only the texts that the script's own lines name are counted, so that a long run keeps no log in memory.

#include <fmt/core.h>

#include <map>
#include <string>
#include <string_view>

#include "app/drive/commands.h"
#include "engine/platform/log.h"

namespace app {
namespace {

/// Counts by text, for the texts of the script now running.
std::map<std::string, int, std::less<>>& Counts() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

const int sink = eng::log::AddSink([](eng::log::Level, std::string_view line) {
    for (auto& [text, count] : Counts())
        if (line.find(text) != std::string_view::npos) ++count;
});

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

std::string CheckLogged(const ScriptLine& line) {
    if (line.words.size() < 4) return "wanted OP N TEXT";
    if (!IsOperator(line.words[1])) return fmt::format("unknown operator '{}' (one of == != < <= > >=)", line.words[1]);
    double n = 0;
    if (!ParseNumber(line.words[2], n) || n < 0) return "wanted a count";
    // The script is checked before it runs: from here on its texts are counted afresh.
    Counts()[line.Rest(3)] = 0;
    return {};
}

Outcome RunLogged(Driver&, const ScriptLine& line) {
    const std::string& op = line.words[1];
    double wanted = 0;
    ParseNumber(line.words[2], wanted);
    std::string text = line.Rest(3);
    double actual = Counts()[text];
    bool holds = op == "=="   ? actual == wanted
                 : op == "!=" ? actual != wanted
                 : op == "<"  ? actual < wanted
                 : op == "<=" ? actual <= wanted
                 : op == ">"  ? actual > wanted
                              : actual >= wanted;
    if (holds) return Outcome::Pass();
    return Outcome::Fail(fmt::format("wanted {} {} lines with \"{}\", got {}", op, wanted, text, actual));
}

const CommandRegistration logged("logged", {"logged OP N TEXT", CheckLogged, RunLogged});

}  // namespace
}  // namespace app
