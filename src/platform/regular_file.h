#pragma once
// Reading a whole file that must be a regular file of bounded size: a FIFO, a
// device or a folder is refused without waiting on it or reading from it, and
// no more than `limit` + 1 bytes are ever read, whatever size the file claims
// or grows to meanwhile.
#include <cstddef>
#include <string>

namespace snipnet {

struct RegularFileText {
  std::string text;
  std::string error;  // empty when `text` is the whole file: "is not a regular file", ...
};

RegularFileText ReadRegularFile(const std::string& path, size_t limit);

// Empty when `path` names a regular file (through links) or nothing yet, so
// that writing there makes or replaces a file; else why not ("is not a
// regular file", "is a folder, not a file").
std::string RegularOrAbsent(const std::string& path);

}  // namespace snipnet
