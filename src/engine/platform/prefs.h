#pragma once
// The player's preferences: ints, floats and strings by key. A set is cheap; changes reach the disk on Save,
// within a second of the last change (Tick), on focus loss and at exit, always by atomic replacement.
// A damaged file is set aside, the last good copy is used, and the log says so.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
public:
    /// In memory only.
    Prefs() = default;
    /// Reads `folder`/prefs.json (or its last good copy); an unwritable folder is logged and play goes on.
    explicit Prefs(std::string folder);
    ~Prefs();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes now if anything changed. False (and a log line) when the disk refused.
    bool Save();
    /// Saves when a change is older than a second of real time.
    void Tick(double realSeconds);

    const std::string& folder() const { return folder_; }
    bool dirty() const { return dirty_; }

    using Entry = std::variant<int, float, std::string>;
    const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }

private:
    void Load();
    void MarkChanged();

    std::map<std::string, Entry, std::less<>> entries_;
    std::string folder_;
    bool dirty_ = false;
    bool writeFailing_ = false;
    double changedAt_ = -1;
    double now_ = 0;
};

}  // namespace eng
