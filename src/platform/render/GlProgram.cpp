/*
 * Compiles the two stages, links them and hands the program to the caller, who owns it. On each
 * failure path the GL objects made so far are deleted and the driver's log is returned in `error`.
 */
#include "platform/render/GlProgram.h"

#include <array>

namespace platform {
namespace {

GLuint Compile(GLenum type, const char* body, std::string& error) {
    // GLSL ES wants the version directive first, so it goes before the body; line numbers in the
    // log are one higher than in the body.
    const std::string source = std::string("#version 300 es\n") + body;
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        error = std::string("shader does not compile: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint LinkShaderProgram(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is skipped after a vertex failure, which keeps the first error message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        error = std::string("shaders do not link: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace platform
