#pragma once
// Owning handles for GL objects. Each remembers the function table it was
// made with and deletes its object when it goes away; they must die while the
// context that made them is still current. Internal to the renderer.
#include <cstddef>
#include <string>
#include <utility>

#include "backends/gl/gl_functions.h"

namespace snipnet::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

template <Kind K>
class Object {
 public:
  Object() = default;
  explicit Object(const Functions& f) : gl_(&f) {
    if constexpr (K == Kind::Buffer) f.GenBuffers(1, &id_);
    if constexpr (K == Kind::VertexArray) f.GenVertexArrays(1, &id_);
    if constexpr (K == Kind::Texture) f.GenTextures(1, &id_);
    if constexpr (K == Kind::Framebuffer) f.GenFramebuffers(1, &id_);
    if constexpr (K == Kind::Renderbuffer) f.GenRenderbuffers(1, &id_);
    if constexpr (K == Kind::Program) id_ = f.CreateProgram();
  }
  ~Object() { Release(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Object(Object&& o) noexcept : gl_(o.gl_), id_(std::exchange(o.id_, 0)) {}
  Object& operator=(Object&& o) noexcept {
    if (this != &o) {
      Release();
      gl_ = o.gl_;
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GLuint id() const { return id_; }

 private:
  void Release() {
    if (!id_ || !gl_) return;
    if constexpr (K == Kind::Buffer) gl_->DeleteBuffers(1, &id_);
    if constexpr (K == Kind::VertexArray) gl_->DeleteVertexArrays(1, &id_);
    if constexpr (K == Kind::Texture) gl_->DeleteTextures(1, &id_);
    if constexpr (K == Kind::Framebuffer) gl_->DeleteFramebuffers(1, &id_);
    if constexpr (K == Kind::Renderbuffer) gl_->DeleteRenderbuffers(1, &id_);
    if constexpr (K == Kind::Program) gl_->DeleteProgram(id_);
    id_ = 0;
  }
  const Functions* gl_ = nullptr;
  GLuint id_ = 0;
};

using Buffer = Object<Kind::Buffer>;
using VertexArray = Object<Kind::VertexArray>;
using Texture = Object<Kind::Texture>;
using Framebuffer = Object<Kind::Framebuffer>;
using Renderbuffer = Object<Kind::Renderbuffer>;
using Program = Object<Kind::Program>;

// Points float vertex input `location` at `size` floats, `offset` bytes into
// each Element of the buffer bound to GL_ARRAY_BUFFER (in the bound vertex array).
template <typename Element>
void FloatAttribute(const Functions& f, GLuint location, GLint size, size_t offset) {
  f.EnableVertexAttribArray(location);
  f.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Element), reinterpret_cast<const void*>(offset));
}

// Compiles and links a program from the two shader bodies (written without a
// version line; the dialect's line is prepended). Vertex inputs carry their
// locations in the source. Throws std::runtime_error with the driver's log.
Program BuildProgram(const Functions& f, Dialect d, const char* name, const char* vertexBody,
                     const char* fragmentBody);

}  // namespace snipnet::gl
