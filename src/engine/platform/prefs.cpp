/*
 * Keeps typed settings in memory and mirrors them to a JSON file. Setters only mark a change; Tick
 * saves once a second has passed since the first unsaved one, and the destructor saves what is
 * left. A save writes the main file first and then a second copy, which Load turns to when the
 * main file cannot be read or parsed. After a failed write the entries stay marked as changed, so
 * that a later Tick tries again.
 */
#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/data/json.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "prefs.json";
constexpr const char* kLastGood = "prefs.last.json";

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

/// Writes a whole file so that a reader sees either the old or the new one, even after a crash.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    // Placed beside the target, because a rename replaces a file in one step only within the same
    // file system.
    fs::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    // One write may take just part of the text; the loop goes on from where it stopped.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    // The text must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = ::fsync(fd) == 0;
    // The close stands first in the expression so that it also runs when fsync failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) return false;
    // Syncing the folder makes the rename itself last through a power cut. A failure here is not
    // reported, since the new file is already in place.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Converting a double outside this range to int is undefined. NaN fails both comparisons and is
// turned away too.
bool InIntRange(double v) {
    return v >= double(std::numeric_limits<int>::min()) && v <= double(std::numeric_limits<int>::max());
}

// Expects entries such as "lives": {"type": "int", "value": 3}. One bad entry rejects the whole
// text, and `out` may then hold the entries before it; Load clears them or parses another file
// over them.
bool Parse(const std::string& text, std::map<std::string, Prefs::Entry, std::less<>>& out) {
    Value root;
    JsonError error;
    if (!ParseJson(text, root, error) || !root.IsObject()) return false;
    out.clear();
    for (const auto& [key, v] : root.Entries()) {
        const Value* type = v.Find("type");
        const Value* value = v.Find("value");
        if (!type || !value || !type->IsString()) return false;
        // A fraction in an int entry is cut off: 2.7 loads as 2.
        if (type->AsString() == "int" && value->IsNumber() && InIntRange(value->AsNumber()))
            out[key] = int(value->AsNumber());
        else if (type->AsString() == "float" && value->IsNumber())
            out[key] = float(value->AsNumber());
        else if (type->AsString() == "string" && value->IsString())
            out[key] = value->AsString();
        else
            return false;
    }
    return true;
}

}  // namespace

Prefs::Prefs(std::string folder) : folder_(std::move(folder)) {
    Load();
}

Prefs::~Prefs() {
    if (dirty_) Save();
}

void Prefs::Load() {
    std::error_code ec;
    // An error is not looked at: without the folder the reads below fail and the preferences start
    // empty.
    fs::create_directories(folder_, ec);
    fs::path main = fs::path(folder_) / kFile;
    fs::path last = fs::path(folder_) / kLastGood;
    std::string text;
    if (ReadFile(main, text)) {
        if (Parse(text, entries_)) return;
        fs::path aside = main;
        aside += ".damaged";
        fs::rename(main, aside, ec);
        log::Warning("[Prefs] {} is damaged; set aside as {}, using the last good copy", main.string(), aside.string());
    }
    if (ReadFile(last, text)) {
        if (Parse(text, entries_)) {
            dirty_ = true;  // Restore the main file from it at the next save.
            return;
        }
        log::Warning("[Prefs] {} is damaged too; starting with no preferences", last.string());
    }
    entries_.clear();
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    // No conversion between types: a key stored with SetFloat gives the fallback here.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    // Replaces an earlier value of any type, so the last setter decides which getter finds the
    // key.
    entries_.insert_or_assign(std::string(key), value);
    MarkChanged();
}

void Prefs::SetFloat(std::string_view key, float value) {
    entries_.insert_or_assign(std::string(key), value);
    MarkChanged();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), std::string(value));
    MarkChanged();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // A key that is not there causes no write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    MarkChanged();
}

void Prefs::DeleteAll() {
    entries_.clear();
    MarkChanged();
}

void Prefs::MarkChanged() {
    dirty_ = true;
    // Only the first unsaved change sets the time, so a steady stream of changes cannot put the
    // save off: changes at 5.0 and 5.8 both go out at the first Tick from 6.0 on.
    if (changedAt_ < 0) changedAt_ = now_;
}

void Prefs::Tick(double realSeconds) {
    now_ = realSeconds;
    if (dirty_ && changedAt_ >= 0 && now_ - changedAt_ >= 1.0) Save();
}

bool Prefs::Save() {
    if (!dirty_) return true;
    // Cleared before the write and set again if it fails.
    dirty_ = false;
    changedAt_ = -1;
    // With no folder nothing is written, and the call still reports success.
    if (folder_.empty()) return true;
    Value root = Value::MakeObject();
    for (const auto& [key, entry] : entries_) {
        // The type is stored beside the value because JSON has one kind of number: a bare 3 could
        // be an int or a float.
        Value v = Value::MakeObject();
        if (auto* i = std::get_if<int>(&entry)) {
            v.Set("type", "int");
            v.Set("value", *i);
        } else if (auto* f = std::get_if<float>(&entry)) {
            v.Set("type", "float");
            v.Set("value", double(*f));
        } else {
            v.Set("type", "string");
            v.Set("value", std::get<std::string>(entry));
        }
        root.Set(key, std::move(v));
    }
    std::string text = WriteJson(root) + "\n";
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path main = fs::path(folder_) / kFile;
    if (!WriteAtomically(main, text)) {
        // Said once while the disk keeps refusing; the retries each second stay quiet.
        if (!writeFailing_)
            log::Error("[Prefs] could not write {}; play goes on, the change is kept in memory", main.string());
        writeFailing_ = true;
        dirty_ = true;
        // Starts the wait afresh, so a failing disk is not tried at every Tick.
        changedAt_ = now_;
        return false;
    }
    if (writeFailing_) log::Info("[Prefs] {} is written again", main.string());
    writeFailing_ = false;
    // Written only once the main file is in place, so a failed save leaves the previous copy
    // untouched. Its own result is ignored: the main file already holds the data.
    WriteAtomically(fs::path(folder_) / kLastGood, text);
    return true;
}

}  // namespace eng
