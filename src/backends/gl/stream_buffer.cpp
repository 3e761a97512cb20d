/*
 * Keeps one buffer object throughout and replaces only its storage, so vertex arrays that refer to
 * its id stay valid when it grows.
 */
#include "backends/gl/stream_buffer.h"

namespace snipnet {

StreamBuffer::StreamBuffer(const gl::Functions& f) : gl_(f), buffer_(f) {}

void StreamBuffer::Upload(const void* data, size_t bytes) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  if (bytes == 0) return;
  if (bytes > capacity_) {
    // A first upload of 100 bytes reserves 200.
    capacity_ = bytes * 2;
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace snipnet
