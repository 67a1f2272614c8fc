#pragma once
// A new empty folder under the system's temporary folder, removed with the object. Each is unique, so tests that
// CTest runs side by side never share one.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace eng::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("zorv-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace eng::test
