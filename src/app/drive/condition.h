#pragma once
// A comparison as a script writes it, for `expect`, `until` and every command that runs until one holds; and the
// values a script keeps to compare with later.

#include <fmt/core.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "engine/data/value.h"

namespace app {

bool Near(const eng::Value& a, const eng::Value& b, double tolerance);
bool IsOperator(const std::string& op);
bool Compare(const eng::Value& actual, const std::string& op, const eng::Value& wanted);
/// Values a script kept with `keep NAME PATH`, for later comparisons as $NAME; they last across a restart.
std::map<std::string, eng::Value, std::less<>>& Kept();
/// A value as a script writes it; $NAME is a kept value (a plain string until it is kept).
eng::Value ScriptValue(const std::string& text);

/// A comparison as a script writes it: PATH OP VALUE, or PATH ~ VALUE TOLERANCE.
struct Condition {
    std::string path;
    std::string op;
    eng::Value wanted;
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

}  // namespace app
