#pragma once
// Problems found in content files: one log line each, naming the file and the place in it.

#include <string>
#include <string_view>

namespace eng {

class ContentErrors {
public:
    /// Quiet: kept for the caller to show, not logged.
    explicit ContentErrors(bool logged = true) : logged_(logged) {}

    /// Logs "file: place: message" ("file: message" without a place).
    void Report(std::string_view file, std::string_view place, std::string_view message);
    int count() const { return count_; }
    /// The first line reported, for a caller that stops at it.
    const std::string& first() const { return first_; }

private:
    bool logged_;
    int count_ = 0;
    std::string first_;
};

}  // namespace eng
