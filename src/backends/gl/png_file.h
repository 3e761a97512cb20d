#pragma once
// Writes RGBA pixels (top row first) as a PNG file: a regular file or a new
// name, never through a link or into a FIFO or device (platform/regular_file.h).
#include <cstdint>
#include <string>
#include <vector>

namespace snipnet {

// Returns false with the file's name and why not ("<path> is not a regular
// file") when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace snipnet
