/*
 * Plays a replay file through VerifyReplay and prints one result line, whether or not it succeeds.
 */
#include <cstdio>
#include <string>

#include "app_modes.h"
#include "content_folder.h"
#include "platform/regular_file.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"

namespace snipnet {

int RunVerify(const Options& options) {
  const std::string content = ContentFolder(options);
  const RegularFileText file = ReadRegularFile(options.replayPath, kMaxReplayBytes);
  std::string error;
  std::optional<VerifiedGame> game;
  // A file that can't be read skips the verification, leaving game empty, which gives exit code 2.
  if (!file.error.empty()) {
    error = options.replayPath + " " + file.error;
  } else {
    game = VerifyReplay(file.text, content, error);
  }
  std::puts(VerifiedLine(game, error).c_str());
  return game ? 0 : 2;
}

}  // namespace snipnet
