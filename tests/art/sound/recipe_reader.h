/*
 * Walks a parsed JSON tree in step with a target's Describe: Read parses the file, opens a frame
 * for the root object and lets Describe call back here for its fields. Begin calls push a frame
 * for the nested list or object and End calls pop it, so the top frame is where the next field is
 * looked up. Problems are collected and reading goes on, so one run can list several.
 */
#pragma once
// Reads a sound file of content/audio into a recipe through its Describe, the way content is loaded, and lists
// whatever it does not understand (unknown keys, wrong kinds, unknown names, numbers out of range).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/data/json.h"

namespace art::test {

class RecipeReader : public eng::Fields {
public:
    std::vector<std::string> problems;

    // A file that does not parse leaves the target as it was. The problems are not cleared at the
    // start, so the result also counts those of files read earlier with the same reader.
    template <class T>
    bool Read(const std::filesystem::path& file, T& target) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        eng::JsonError error;
        if (!eng::ParseJson(text.str(), root_, error)) {
            problems.push_back(file.string() + ":" + std::to_string(error.line) + ": " + error.message);
            return false;
        }
        // The key type is marked as seen beforehand, or CheckKeys would report it when Describe
        // does not ask for it. EndStruct does not run for the root, hence the CheckKeys call
        // below.
        frames_ = {{&root_, false, 0, "", {"type"}}};
        target.Describe(*this);
        CheckKeys(frames_.back());
        return problems.empty();
    }

    bool IsReading() const override { return true; }

protected:
    void Bool(const char* name, bool& v) override {
        if (const eng::Value* x = Take(name, eng::Value::Kind::Bool)) v = x->AsBool();
    }
    // The fraction is cut off, so 2.7 is read as 2. A number out of range is reported and stored
    // all the same.
    void Int(const char* name, int64_t& v, const eng::FieldInfo& info) override {
        if (const eng::Value* x = Take(name, eng::Value::Kind::Number)) v = int64_t(InRange(name, x->AsNumber(), info));
    }
    void Number(const char* name, double& v, const eng::FieldInfo& info) override {
        if (const eng::Value* x = Take(name, eng::Value::Kind::Number)) v = InRange(name, x->AsNumber(), info);
    }
    void String(const char* name, std::string& v) override {
        if (const eng::Value* x = Take(name, eng::Value::Kind::String)) v = x->AsString();
    }
    void Enum(const char* name, int64_t& v, std::span<const eng::EnumName> names) override {
        const eng::Value* x = Take(name, eng::Value::Kind::String);
        if (!x) return;
        for (const auto& n : names)
            if (n.name == x->AsString()) {
                v = n.value;
                return;
            }
        Problem(name, "unknown name '" + x->AsString() + "'");
    }
    void Floats(const char* name, float* v, int count, const eng::FieldInfo& info) override {
        const eng::Value* x = Take(name, eng::Value::Kind::Array);
        if (!x) return;
        if (int(x->Size()) != count) return Problem(name, "wants " + std::to_string(count) + " numbers");
        for (int i = 0; i < count; ++i)
            v[i] = float((*x)[size_t(i)].AsNumber());
    }
    void ColorValue(const char* name, eng::Color&) override { Unsupported(name); }
    void Rotation(const char* name, eng::Quat&) override { Unsupported(name); }
    void Reference(const char* name, const eng::RefSlot&) override { Unsupported(name); }
    void AssetReference(const char* name, const eng::AssetSlot&) override { Unsupported(name); }
    void Bindings(const char* name, std::vector<eng::EventBinding>&) override { Unsupported(name); }
    bool BeginList(const char* name, size_t& count) override {
        const eng::Value* x = Take(name, eng::Value::Kind::Array);
        if (!x) return false;
        count = x->Size();
        frames_.push_back({x, true, 0, Here(name), {}});
        return true;
    }
    void EndList() override { frames_.pop_back(); }
    bool BeginStruct(const char* name) override {
        const eng::Value* x = Take(name, eng::Value::Kind::Object);
        if (!x) return false;
        frames_.push_back({x, false, 0, Here(name), {}});
        return true;
    }
    void EndStruct() override {
        CheckKeys(frames_.back());
        frames_.pop_back();
    }

private:
    // The values point into root_, which has to stay unchanged while frames are open.
    struct Frame {
        const eng::Value* value;
        bool list;
        size_t next;
        std::string path;
        std::vector<std::string> seen;
    };

    // In a list the name may be null and the element's index stands in. Take has already moved
    // next on, hence the minus one: for the second entry of layers next is 2 and the path ends in
    // /layers/1.
    std::string Here(const char* name) const {
        const Frame& f = frames_.back();
        return f.path + "/" + (name ? name : std::to_string(f.next - 1));
    }
    void Problem(const char* name, const std::string& what) { problems.push_back(Here(name) + ": " + what); }
    void Unsupported(const char* name) { Problem(name, "a kind of field sounds do not use"); }

    // Returns null both for an absent field, which is no problem and leaves the target's default,
    // and for a wrong kind, which is reported. Lists go by position, objects by key; a key is
    // marked as seen even when its kind is wrong, so it is not reported a second time as unknown.
    const eng::Value* Take(const char* name, eng::Value::Kind kind) {
        Frame& f = frames_.back();
        const eng::Value* x = nullptr;
        if (f.list) {
            x = f.next < f.value->Size() ? &(*f.value)[f.next] : nullptr;
            ++f.next;
        } else {
            f.seen.push_back(name);
            x = f.value->Find(name);
        }
        if (x && x->kind() != kind) {
            Problem(name,
                    std::string("is ") + eng::Value::KindName(x->kind()) + ", wants " + eng::Value::KindName(kind));
            return nullptr;
        }
        return x;
    }
    double InRange(const char* name, double v, const eng::FieldInfo& info) {
        if (v < info.min || v > info.max) Problem(name, "out of range");
        return v;
    }
    void CheckKeys(const Frame& f) {
        for (const auto& [key, value] : f.value->Entries())
            if (std::find(f.seen.begin(), f.seen.end(), key) == f.seen.end())
                problems.push_back(f.path + "/" + key + ": unknown key");
    }

    eng::Value root_;
    std::vector<Frame> frames_;
};

}  // namespace art::test
