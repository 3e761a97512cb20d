#pragma once
// Reading a whole file that must be a regular file of bounded size: a FIFO, a
// device or a folder is refused without waiting on it or reading from it, and
// no more than `limit` + 1 bytes are ever read, whatever size the file claims
// or grows to meanwhile. Writing one: only a regular file or a new name is
// written, never through a link, and nothing waits for a reader.
#include <cstddef>
#include <string>
#include <string_view>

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

// The same for a name that WriteRegularFile is to write: a link there is
// refused too ("is a link, not a file"), unless what it leads to is refused
// already.
std::string WritableRegularOrAbsent(const std::string& path);

// Makes `bytes` the whole content of the regular file at `path`, created
// (mode 0666 less the umask) when nothing is there. What the open finds
// there is checked, not what a check before it saw, so a link, FIFO, device
// or folder put there meanwhile is left untouched and refused at once.
// Empty when written, else why not, in the words of WritableRegularOrAbsent
// or "cannot be written: <reason>".
std::string WriteRegularFile(const std::string& path, std::string_view bytes);

}  // namespace snipnet
