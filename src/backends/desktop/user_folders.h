#pragma once
// The user's own folders for what the game hands them (a score card in the
// pictures folder, a replay in the documents folder), as the freedesktop
// user-dirs configuration names them. Usable without a window.
#include <optional>
#include <string>

namespace snipnet {

// The value of `key` ("XDG_PICTURES_DIR") in the text of a user-dirs.dirs
// file, with $HOME expanded; nothing when the file does not set it, or sets
// it to the home folder itself (which means the folder is turned off).
std::optional<std::string> UserDirFromConfig(const std::string& configText, const std::string& key,
                                             const std::string& home);

// The folder for `key` (XDG_PICTURES_DIR, XDG_DOCUMENTS_DIR), made when
// missing; `fallback` under the home folder when the configuration does not
// name one; the home folder itself when that cannot be made either. Throws
// std::runtime_error when there is no home folder at all.
std::string UserFolder(const std::string& key, const std::string& fallback);

}  // namespace snipnet
