/*
 * Converts between JSON text and Value trees by way of nlohmann's ordered_json, which keeps
 * members in the order they were written. Parsing first builds the library's tree under a depth
 * limit and then converts it recursively; writing runs the other way. Parser exceptions end in
 * ParseJson, where they become a JsonError.
 */
#include "engine/data/json.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/asset.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

Value FromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return Value();
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Integers become doubles too, so whole numbers beyond 2^53 may be rounded.
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value v = Value::MakeArray();
            for (const auto& item : j)
                v.Push(FromJson(item));
            return v;
        }
        case Json::value_t::object: {
            Value v = Value::MakeObject();
            for (auto it = j.begin(); it != j.end(); ++it)
                v.Set(it.key(), FromJson(it.value()));
            return v;
        }
        default:
            return Value();
    }
}

Json ToJsonTree(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::Number: {
            double d = v.AsNumber();
            // Whole numbers below 1e15 in size print without a fraction: 3.0 gives 3, while 2.5
            // goes on to the float test.
            if (d == double(int64_t(d)) && std::abs(d) < 1e15) return int64_t(d);
            // Most fields are floats: print them as written (0.3, not 0.30000001192092896).
            if (std::isfinite(d) && double(float(d)) == d)
                return std::strtod(fmt::format("{}", float(d)).c_str(), nullptr);
            return d;
        }
        case Value::Kind::String:
            return v.AsString();
        case Value::Kind::Reference:
            // Links print as paths, so text read back holds a string here, not a Reference. An
            // empty link prints as null.
            return v.AsReference() ? Json(v.AsReference()->Path()) : Json(nullptr);
        case Value::Kind::Asset:
            return v.AsAsset() ? Json(v.AsAsset()->path()) : Json(nullptr);
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const auto& item : v.Items())
                a.push_back(ToJsonTree(item));
            return a;
        }
        case Value::Kind::Object: {
            Json o = Json::object();
            for (const auto& [key, item] : v.Entries())
                o[key] = ToJsonTree(item);
            return o;
        }
    }
    return nullptr;
}

void PlaceOf(std::string_view text, size_t byte, JsonError& error) {
    error.line = 1;
    error.column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
}

}  // namespace

namespace {

/// Deeper nesting than any content needs; the limit keeps a broken file from exhausting the stack.
constexpr int kMaxDepth = 128;

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error(fmt::format("nested more than {} levels deep", kMaxDepth)) {}
};

}  // namespace

// Assigns out only after both parsing and conversion succeed, so a failure leaves it as it was.
bool ParseJson(std::string_view text, Value& out, JsonError& error) {
    try {
        Json::parser_callback_t limit = [](int depth, Json::parse_event_t, Json&) {
            // Throwing stops the parse at once; returning false would merely discard the element.
            // The limit also bounds the recursion of FromJson afterwards.
            if (depth > kMaxDepth) throw TooDeep();
            return true;
        };
        // The last two arguments turn on exceptions, which the handlers below rely on, and the
        // skipping of comments.
        Json j = Json::parse(text.begin(), text.end(), limit, true, true);
        out = FromJson(j);
        return true;
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from one and PlaceOf from zero; a byte of 0 stays 0 instead of
        // wrapping around.
        PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0, error);
        // "[json.exception.parse_error.101] parse error at line 1, column 10: syntax error ..." less its place.
        std::string what = e.what();
        // Cuts after the first ": " that follows "column", leaving "syntax error ..." in the
        // example. Text without that separator is kept whole.
        auto column = what.find("column");
        auto colon = what.find(": ", column == std::string::npos ? 0 : column);
        error.message = colon == std::string::npos ? what : what.substr(colon + 2);
        return false;
    } catch (const std::exception& e) {
        // Other failures, such as TooDeep, carry no byte position, so line and column keep the
        // values the caller passed in.
        error.message = e.what();
        return false;
    }
}

// An indent of -1 puts everything on one line. Invalid UTF-8 in a string is written as the
// replacement character instead of making dump throw.
std::string WriteJson(const Value& value, bool pretty) {
    // Non-finite numbers have no JSON form; they print as null.
    return ToJsonTree(value).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string Value::ToJson() const {
    return WriteJson(*this, false);
}

}  // namespace eng
