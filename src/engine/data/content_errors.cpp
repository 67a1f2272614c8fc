/*
 * Formats each problem as one line, logs it unless quiet, counts it either way and keeps the first
 * for the caller.
 */
#include "engine/data/content_errors.h"

#include <fmt/core.h>

#include "engine/platform/log.h"

namespace eng {

void ContentErrors::Report(std::string_view file, std::string_view place, std::string_view message) {
    std::string line =
        place.empty() ? fmt::format("{}: {}", file, message) : fmt::format("{}: {}: {}", file, place, message);
    if (logged_) log::Error("[Content] {}", line);
    if (count_++ == 0) first_ = std::move(line);
}

}  // namespace eng
