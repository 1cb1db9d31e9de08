/*
 * Compiles and links GL programs, either straight through Build or on first use from the sources a
 * program was given. Use goes through Ready, which triggers that late build, and draws are skipped
 * when it fails. Location remembers uniform positions for the life of the object.
 */
#include "engine/render/detail/gl_program.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
GLuint Compile(GLenum type, std::string_view name, std::string_view defines, std::string_view body) {
    // The defines go ahead of the body because its preprocessor conditions test them.
    std::string source = std::string(kShaderPrelude) + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length includes the closing zero; at least one byte keeps the text valid when the
        // driver has no log.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Debug::LogError("shader '" + std::string(name) + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, std::string_view defines) {
    // Counts attempts, failed ones included.
    ++builds_;
    GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertexBody);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, name, defines, fragmentBody) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Debug::LogError("shader '" + std::string(name) + "' does not link: " + log);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

bool GlProgram::Ready() {
    if (sources_) {
        const shaders::ProgramSources& s = *sources_;
        // Cleared before building, so a failure is logged once and later calls just return false.
        sources_ = nullptr;  // one try
        Build(s.name, s.vertex, s.fragment);
    }
    return id_ != 0;
}

bool GlProgram::Use() {
    if (!Ready()) return false;
    glUseProgram(id_);
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, uniform);
    // A uniform the linker dropped gives -1, which is kept too; GL ignores writes to location -1.
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace engine::detail
