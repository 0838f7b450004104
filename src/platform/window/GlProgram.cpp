/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program until
 * destruction. Each failed compile or link frees the GL objects made so far before it throws. The
 * destructor calls GL too, so the context must still be current then.
 */
#include "platform/window/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace ns {

namespace {

std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // GL's length counts the closing null and is 0 without a log. At least one zeroed char keeps
    // the buffer a valid, empty string in that case.
    std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(shader, len, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(program, len, nullptr, text.data());
    return text.data();
}

GLuint compile(const std::string& program, GLenum stage, const char* source) {
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint s = glCreateShader(stage);
    if (!s) throw std::runtime_error("shader program '" + program + "': cannot create the " + stageName + " shader");
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes away with the shader, so it is copied before the delete.
        std::string log = shaderLog(s);
        glDeleteShader(s);
        throw std::runtime_error("shader program '" + program + "': the " + stageName +
                                 " shader does not compile: " + log);
    }
    return s;
}

} // namespace

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource) : name_(std::move(name)) {
    GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A constructor that throws never gets its destructor run, so the vertex shader has to be
    // deleted here.
    try {
        fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it: GL frees it along with the program, so the linked
    // program keeps working.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = programLog(id_);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error("shader program '" + name_ + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

} // namespace ns
