/*
 * Resolves each listed entry point by putting gl before its name, so GetError is looked up as
 * glGetError, and supplies the header that shaders start with.
 */
#include "backends/gl/gl_functions.h"

#include <stdexcept>

namespace snipnet::gl {

Functions LoadFunctions(ProcAddress lookup) {
  Functions f;
#define SNIPNET_GL_LOAD(type, name)                                    \
  f.name = reinterpret_cast<type>(lookup("gl" #name));                \
  if (!f.name) throw std::runtime_error("The GL context lacks the function gl" #name);
  SNIPNET_GL_FUNCTIONS(SNIPNET_GL_LOAD)
#undef SNIPNET_GL_LOAD
  return f;
}

const char* VersionLine(Dialect d) {
  // ES fragment shaders have no default float precision, so the header sets one.
  return d == Dialect::Es300 ? "#version 300 es\nprecision highp float;\n"
                             : "#version 330 core\n";
}

}  // namespace snipnet::gl
