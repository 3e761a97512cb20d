/*
 * Turns two shader bodies into a linked program, or throws with the driver's log. BuildProgram
 * compiles the vertex and then the fragment shader, links them and gives up its own hold on both.
 * The program is owned by a handle throughout, while the shaders are raw names that each failure
 * path has to delete.
 */
#include "backends/gl/gl_objects.h"

#include <stdexcept>

namespace snipnet::gl {
namespace {

std::string ShaderLog(const Functions& f, GLuint shader) {
  GLint length = 0;
  f.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null, and is 0 when there is no log.
  std::string log(length > 0 ? size_t(length) : 0, '\0');
  if (length > 0) f.GetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

GLuint Compile(const Functions& f, Dialect d, GLenum type, const char* body, const char* name) {
  const GLuint shader = f.CreateShader(type);
  // GL joins the two strings in order, which puts the version line first, as GLSL requires. Null
  // lengths mean that both are null-terminated.
  const char* parts[] = {VersionLine(d), body};
  f.ShaderSource(shader, 2, parts, nullptr);
  f.CompileShader(shader);
  GLint ok = 0;
  f.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = ShaderLog(f, shader);
    f.DeleteShader(shader);
    throw std::runtime_error(std::string("The ") + name +
                             (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

Program BuildProgram(const Functions& f, Dialect d, const char* name, const char* vertexBody,
                     const char* fragmentBody) {
  // Made first, so that its destructor frees the program if a later step throws.
  Program program(f);
  const GLuint vs = Compile(f, d, GL_VERTEX_SHADER, vertexBody, name);
  GLuint fs = 0;
  try {
    fs = Compile(f, d, GL_FRAGMENT_SHADER, fragmentBody, name);
  } catch (...) {
    // No handle owns the vertex shader, so it would leak if the fragment shader failed.
    f.DeleteShader(vs);
    throw;
  }
  f.AttachShader(program.id(), vs);
  f.AttachShader(program.id(), fs);
  f.LinkProgram(program.id());
  // Shaders stay alive while attached; flagging them now frees them with the program.
  f.DeleteShader(vs);
  f.DeleteShader(fs);
  GLint ok = 0;
  f.GetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    f.GetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) f.GetProgramInfoLog(program.id(), length, nullptr, log.data());
    throw std::runtime_error(std::string("The ") + name + " shader program does not link: " + log);
  }
  return program;
}

}  // namespace snipnet::gl
