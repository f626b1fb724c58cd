/*
 * Compiles two shader sources and links them into a program. A failure at either stage is logged
 * and leaves id_ at 0, which is what ok() tests.
 */
#include "ShaderProgram.h"

#include <string>

#include "platform/core/Log.h"

namespace mk {
namespace {

// Returns 0 on failure, a name GL does not give to a shader, so callers can test the result
// directly.
GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error(std::string("Shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both sources are compiled before this test, so errors in both reach the log in one run.
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::error(std::string("Shader did not link: ") + log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; GL frees attached ones when the program
    // goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

} // namespace mk
