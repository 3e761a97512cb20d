// Reads PNGs back for the pixel checks.
#include "desktop_test_support.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace snipnet::test {

Png ReadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // Asking for 4 channels makes stb_image expand every picture to RGBA, so the buffer holds width
  // * height * 4 bytes whatever the file stored: 24 for a 2x3 picture. A file that fails to load
  // gives an empty Png.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (!data) return {};
  png.rgba.assign(data, data + size_t(png.width) * size_t(png.height) * 4);
  stbi_image_free(data);
  return png;
}

}  // namespace snipnet::test
