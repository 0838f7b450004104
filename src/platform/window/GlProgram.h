// A linked GLSL program. Compile and link failures throw std::runtime_error naming the program, the stage
// and GL's own log, so a broken shader says where it broke. Needs a current GL context.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace ns {

class GlProgram {
public:
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& name() const { return name_; }
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // -1 when the program has no such active uniform (GL ignores writes there).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    std::string name_;
    GLuint id_ = 0;
};

} // namespace ns
