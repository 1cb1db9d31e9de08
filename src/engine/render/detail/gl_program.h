// A linked GL program with its uniform locations looked up once by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_shaders.h"

namespace engine::detail {

// Every shader starts with this: only the version line differs for OpenGL ES 3.0
// ("#version 300 es"); the precision lines are valid and ignored on desktop GL.
inline constexpr std::string_view kShaderPrelude =
    "#version 330 core\n"
    "precision highp float;\n"
    "precision highp sampler2DShadow;\n";

class GlProgram {
public:
    GlProgram() = default;
    // A program of fixed sources, compiled and linked on its first Use: llvmpipe holds about a
    // megabyte for each linked program, so one a run never draws costs nothing.
    explicit GlProgram(const shaders::ProgramSources& sources) : sources_(&sources) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (and an error line with the driver's log naming `name`) on failure.
    // `defines` (#define lines) go between the prelude and both bodies.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, std::string_view defines = {});
    // Builds a program of fixed sources if not tried yet; false when it does not build, which its
    // error line says once.
    bool Ready();
    // Makes it current (Ready first); false when there is nothing to draw with.
    bool Use();
    GLint Location(const char* uniform);
    static std::uint64_t Builds() { return builds_; }  // compile-and-link attempts in the run

    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, glm::vec2 v) { glUniform2f(Location(u), v.x, v.y); }
    void Set(const char* u, glm::vec3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, glm::vec4 v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }

    std::uint64_t sharedUniformsPass = 0;  // the backend's pass whose shared uniforms it holds

private:
    static inline std::uint64_t builds_ = 0;
    GLuint id_ = 0;
    const shaders::ProgramSources* sources_ = nullptr;  // built on first use when set
    std::unordered_map<const char*, GLint> locations_;  // keyed by the literal names the backend uses
};

}  // namespace engine::detail
