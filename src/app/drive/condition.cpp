/*
 * Compares values read from the game with values a script writes, and holds the values it keeps
 * under a name. Compare uses Same for equality and plain numbers for ordering, while Near handles
 * tolerances; both Same and Near go through arrays element by element.
 */
#include "app/drive/condition.h"

#include <cmath>

namespace app {

using eng::Value;

namespace {

/// Links to objects and assets compare as their paths.
Value Plain(const Value& v) {
    if (v.IsReference() || v.IsAsset()) return ParseValue(v.ToJson());
    return v;
}

/// Numbers compare at float precision: fields are mostly floats, scripts write decimals.
bool Same(const Value& a, const Value& b) {
    Value x = Plain(a), y = Plain(b);
    // A float field set to 0.1 widens to about 0.1000000015, which differs from a script's double
    // 0.1; as floats the two match.
    if (x.IsNumber() && y.IsNumber()) return float(x.AsNumber()) == float(y.AsNumber());
    if (x.IsArray() && y.IsArray()) {
        if (x.Size() != y.Size()) return false;
        for (size_t i = 0; i < x.Size(); ++i)
            if (!Same(x[i], y[i])) return false;
        return true;
    }
    return x == y;
}

}  // namespace

bool Near(const Value& a, const Value& b, double tolerance) {
    if (a.IsNumber() && b.IsNumber()) return std::abs(a.AsNumber() - b.AsNumber()) <= tolerance;
    if (a.IsArray() && b.IsArray() && a.Size() == b.Size()) {
        for (size_t i = 0; i < a.Size(); ++i)
            if (!Near(a[i], b[i], tolerance)) return false;
        return true;
    }
    // Values of other kinds, or arrays of different sizes, are never near, even when they are
    // equal.
    return false;
}

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool Compare(const Value& actual, const std::string& op, const Value& wanted) {
    if (op == "==") return Same(actual, wanted);
    if (op == "!=") return !Same(actual, wanted);
    // Ordering anything but two numbers is false, so both "<" and ">=" fail on a string.
    if (!actual.IsNumber() || !wanted.IsNumber()) return false;
    double a = actual.AsNumber(), b = wanted.AsNumber();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

std::map<std::string, Value, std::less<>>& Kept() {
    static std::map<std::string, Value, std::less<>> kept;
    return kept;
}

Value ScriptValue(const std::string& text) {
    // A lone "$", or a name not kept yet, falls through and is parsed as ordinary text.
    if (text.size() > 1 && text[0] == '$')
        if (auto it = Kept().find(std::string_view(text).substr(1)); it != Kept().end()) return it->second;
    return ParseValue(text);
}

}  // namespace app
