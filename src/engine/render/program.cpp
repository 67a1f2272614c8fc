/*
 * Compiles two shader stages, links them into a GL program and sets its uniforms by name. Build
 * comes first, then Use, then Set, since the uniform calls write to whichever program is in use.
 * Locations are looked up once per name and kept.
 */
#include "engine/render/program.h"

#include <GLES3/gl3.h>

#include <fmt/core.h>

#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; at least one byte
    // keeps the buffer valid.
    std::string log(size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns 0 on failure, with the compiler's log in error and the shader already deleted.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Needs the GL context that the program was made in to be current still.
Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error) {
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
    // The fragment stage is tried only after the vertex stage compiled, so the message is that of
    // the first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = fmt::format("the {} program does not compile: {}", name, why);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The shaders are only marked for deletion while attached; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = fmt::format("the {} program does not link: {}", name, InfoLog(id_, true));
        // The unlinked program stays in id_ and is deleted by the destructor.
        return false;
    }
    return true;
}

void Program::Use() const {
    glUseProgram(id_);
}

int Program::Location(const char* name) const {
    auto it = locations_.find(name);
    // A missing uniform's -1 is cached as well, so its name is not asked of the driver again.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void Program::Set(const char* name, int v) const {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void Program::Set(const char* name, float v) const {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void Program::Set(const char* name, Vec2 v) const {
    if (int l = Location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void Program::Set(const char* name, Vec3 v) const {
    if (int l = Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void Program::Set(const char* name, Vec4 v) const {
    if (int l = Location(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void Program::Set(const char* name, const Mat4& v) const {
    // No transpose: glm stores matrices by column, as GL expects.
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace eng
