#pragma once
#include <epoxy/gl.h>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec3.h"

namespace mk {

/// A linked GL program made from vertex and fragment source; 0 (logged) when it fails.
class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    /// Location of a uniform; look these up once, not per frame.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

    static void set(GLint at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m.m[0][0]); }
    static void set(GLint at, Color c) { glUniform4f(at, c.r, c.g, c.b, c.a); }
    static void set(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
    static void set(GLint at, float f) { glUniform1f(at, f); }
    static void set(GLint at, int i) { glUniform1i(at, i); }

private:
    GLuint id_ = 0;
};

} // namespace mk
