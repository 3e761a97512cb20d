#pragma once
// A vertex buffer refilled every frame. Its storage is kept from frame to
// frame and only grows (to twice what is asked), so a steady scene makes no
// allocation, neither here nor in the driver. Internal to the renderer.
#include <cstddef>

#include "backends/gl/gl_objects.h"

namespace snipnet {

class StreamBuffer {
 public:
  explicit StreamBuffer(const gl::Functions& f);
  // Binds the buffer to GL_ARRAY_BUFFER and replaces its first `bytes` bytes.
  void Upload(const void* data, size_t bytes);
  GLuint id() const { return buffer_.id(); }

 private:
  const gl::Functions& gl_;
  gl::Buffer buffer_;
  size_t capacity_ = 0;
};

}  // namespace snipnet
