/*
 * Encodes the whole picture in memory and only then opens the file, so a failed encoding leaves an
 * existing file at that path untouched. Each failure fills `error` and returns false.
 */
#include "backends/gl/png_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace snipnet {
namespace {

// The encoder's output callback; appending keeps the bytes in order however many calls deliver
// them.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<char>*>(context);
  out->insert(out->end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // The exact size keeps the encoder within the vector: 2 x 3 pixels need 24 bytes. Widening to
  // size_t first avoids overflow in int.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "cannot write " + path + ": the picture has no pixels";
    return false;
  }
  std::vector<char> encoded;
  if (!stbi_write_png_to_func(Append, &encoded, width, height, 4, rgba.data(), width * 4)) {
    error = "cannot encode the PNG for " + path;
    return false;
  }
  // Streams need not set errno, so a stale value would otherwise be reported as the reason.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path + ": " + (errno ? std::strerror(errno) : "open failed");
    return false;
  }
  out.write(encoded.data(), std::streamsize(encoded.size()));
  // Closing flushes what is still buffered, so that a late write error, such as a full disk, shows
  // in the check below.
  out.close();
  if (!out) {
    error = "cannot write " + path + ": " + (errno ? std::strerror(errno) : "write failed");
    return false;
  }
  return true;
}

}  // namespace snipnet
