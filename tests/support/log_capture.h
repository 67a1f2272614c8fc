#pragma once
// Collects the log's lines while it lives, so that a test can read what was reported.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"

namespace eng::test {

class LogCapture {
public:
    LogCapture() {
        id_ = log::AddSink([this](log::Level level, std::string_view line) {
            lines.emplace_back(line);
            if (level == log::Level::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;

    /// The error lines, joined, for a failure message.
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors)
            all += e + "\n";
        return all;
    }

    /// Whether any line, of any level, contains `text`.
    bool Has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    std::vector<std::string> lines;  ///< Every line, of every level.

private:
    int id_ = 0;
};

}  // namespace eng::test
