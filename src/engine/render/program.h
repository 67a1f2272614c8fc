#pragma once
// A compiled GL program and its uniforms by name. Internal to the renderer.

#include <string>
#include <unordered_map>

#include "engine/math/math.h"

namespace eng {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// False, with the compiler's words in `error`, when a stage does not compile or link.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error);
    void Use() const;
    unsigned id() const { return id_; }

    // Unknown names (optimised away) are skipped.
    void Set(const char* name, int v) const;
    void Set(const char* name, float v) const;
    void Set(const char* name, Vec2 v) const;
    void Set(const char* name, Vec3 v) const;
    void Set(const char* name, Vec4 v) const;
    void Set(const char* name, const Mat4& v) const;

private:
    int Location(const char* name) const;

    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
