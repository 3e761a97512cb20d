/*
 * Encodes the picture as PNG entirely in memory and only then hands the bytes to WriteRegularFile,
 * so a failed encoding never touches the file. Each failure puts the path in front of its reason.
 */
#include "backends/gl/png_file.h"

#include "platform/regular_file.h"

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

// The encoder may deliver its output in pieces, so each call adds to the end.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<char>*>(context);
  out->insert(out->end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // The encoder gets only a bare pointer, so the size must match exactly: 2 x 3 pixels need 24
  // bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = path + " cannot be written: the picture has no pixels";
    return false;
  }
  std::vector<char> encoded;
  if (!stbi_write_png_to_func(Append, &encoded, width, height, 4, rgba.data(), width * 4)) {
    error = path + " cannot be written: the PNG could not be encoded";
    return false;
  }
  const std::string refused = WriteRegularFile(path, std::string_view(encoded.data(), encoded.size()));
  if (!refused.empty()) error = path + " " + refused;
  return refused.empty();
}

}  // namespace snipnet
