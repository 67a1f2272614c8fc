/*
 * Holds the table that maps a command's name to its functions, and the checks that commands share.
 * Registrations fill the table through Add, and the driver looks names up with Find. The checks
 * return an empty string for a good line.
 */
#include "app/drive/commands.h"

#include <cmath>
#include <cstdlib>

#include "app/drive/condition.h"

namespace app {

CommandTable& CommandTable::Instance() {
    // Built on the first call, so registrations in other .cpp files can use it during static
    // initialisation, in whatever order they run.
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
    // Word 0 is the command's name; the subtraction is unsigned, so a line needs at least that
    // word.
    size_t n = line.words.size() - 1;
    if (n < least || n > most) return "wrong number of words";
    return {};
}

bool ParseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up: "5s" fails, and so do "inf" and "nan".
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

float TurnDegrees(eng::Vec3 from, eng::Vec3 to) {
    constexpr float degreesPerRadian = 57.29578f;
    // From heading 170 to -170 gives -340, which the loops bring to 20, the short way round.
    float turn = (std::atan2(to.x, to.z) - std::atan2(from.x, from.z)) * degreesPerRadian;
    while (turn > 180)
        turn -= 360;
    while (turn < -180)
        turn += 360;
    return turn;
}

size_t WithinIndex(const ScriptLine& line) {
    // Stops at word 1, so 0 is free to mean that there is none.
    for (size_t i = line.words.size(); i-- > 1;)
        if (line.words[i] == "within") return i;
    return 0;
}

std::string CheckConditionWithin(const ScriptLine& line, size_t first) {
    size_t within = WithinIndex(line);
    double seconds = 0;
    if (within < first || within + 2 != line.words.size() || !ParseNumber(line.words[within + 1], seconds) ||
        seconds < 0 || seconds > kMostSeconds)
        return "wanted ... within SECONDS at the end, 0 to 1000000";
    Condition c;
    return Condition::Parse(line.words, first, within, c);
}

std::string CheckSeconds(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 1, 1); !problem.empty()) return problem;
    double seconds = 0;
    if (!ParseNumber(line.words[1], seconds) || seconds < 0 || seconds > kMostSeconds)
        return "wanted seconds, 0 to 1000000";
    return {};
}

std::string CheckNone(const ScriptLine& line) {
    return ExpectWords(line, 0, 0);
}

}  // namespace app
