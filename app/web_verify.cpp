// `snipnet verify FILE [--content DIR]` of the web build, run under Node on the
// host's files: the same verify as the native program's (app/verify.cpp), so
// that a replay gets one verdict on every platform the game is built for.
#include <cstdio>
#include <exception>
#include <string>

#include "app_modes.h"
#include "content_folder.h"
#include "options.h"

namespace snipnet {

// The web build is never installed: its content is the one named, else the source tree's.
std::string ContentFolder(const Options& options) {
  return options.contentDir.empty() ? std::string(SNIPNET_CONTENT_DIR) : options.contentDir;
}

}  // namespace snipnet

int main(int argc, char** argv) {
  using namespace snipnet;
  std::string error;
  const auto options = ParseOptions(argc, argv, error);
  if (options && options->mode != Options::Mode::Verify) error = "this program only verifies: verify FILE";
  if (!error.empty()) {
    std::fprintf(stderr, "snipnet: %s\n", error.c_str());
    return 2;
  }
  try {
    return RunVerify(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snipnet: %s\n", e.what());
    return 1;
  }
}
