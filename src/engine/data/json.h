#pragma once
// Reading and writing JSON text as Values. Comments (// and /* */) are allowed in content.

#include <string>
#include <string_view>

#include "engine/data/value.h"

namespace eng {

struct JsonError {
    int line = 0;
    int column = 0;
    std::string message;
};

/// False, with the place and the reason, for malformed or truncated text.
bool ParseJson(std::string_view text, Value& out, JsonError& error);
/// Two-space indented text.
std::string WriteJson(const Value& value, bool pretty = true);

}  // namespace eng
