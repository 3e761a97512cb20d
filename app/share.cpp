/*
 * Saves a game as two new files, a replay and a picture of its score card, and tells the player
 * where they went. ShareKeptGame fetches the kept game and reports the outcome, while ShareGame
 * does the work: it sets up the card in an engine of its own, writes the replay, then has the
 * window save the card's frame. The live engine is touched only to read the kept game and to show
 * the notice.
 */
#include <fcntl.h>
#include <cerrno>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/desktop/desktop_window.h"
#include "backends/desktop/user_folders.h"
#include "backends/headless/headless_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"
#include "replay/score_card.h"
#include "scenes/scenes.h"
#include "sharing.h"
#include "watching.h"

namespace snipnet {
namespace {
// Bounds the search for a free name: the last one tried ends in "-1000".
constexpr int kMostTries = 1000;

// A new file in `folder` named after `stem` (stem.ext, stem-2.ext, ...), made
// here and now, so that nothing the player already has is written over.
// Answers its path and an open descriptor, or an empty path.
std::pair<std::string, int> NewFile(const std::string& folder, const std::string& stem, const std::string& ext) {
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string path = folder + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
    // O_EXCL makes the check and the creation one step, so a file that appears in between is not
    // overwritten; it fails with EEXIST instead.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return {path, fd};
    // Only a taken name is worth another number. Other errors, such as a missing folder, would
    // most likely repeat for each name.
    if (errno != EEXIST) break;
  }
  return {"", -1};
}

// A path under the home folder as the player writes it: ~/Pictures/...
std::string HomeShort(const std::string& path) {
  // The slash belongs to the prefix: with HOME as /home/ana, /home/ana/a.png becomes ~/a.png, but
  // /home/anabel/a.png is left as it is.
  const char* home = std::getenv("HOME");
  const std::string prefix = home ? std::string(home) + "/" : std::string();
  return !prefix.empty() && path.rfind(prefix, 0) == 0 ? "~/" + path.substr(prefix.size()) : path;
}

// write may take fewer bytes than it was offered, so the loop goes on from where the last call
// stopped.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}
}  // namespace

std::optional<SharedGame> ShareGame(DesktopWindow& window, const Replay& replay, const std::string& content,
                                    std::string& error) {
  const std::unique_ptr<EngineHost> owned = ReplayEngine(content);
  EngineHost& card = *owned;
  const int score = ShowScoreCard(card, replay, game_starts::kGameScene, game_starts::kDaily);
  // Both files share this stem, but each is numbered by what its own folder holds, so their
  // suffixes can differ.
  const std::string stem = "snipnet-" + IsoDate(replay.date) + "-" + std::to_string(score);

  SharedGame shared;
  auto [replayPath, replayFd] = NewFile(UserFolder("XDG_DOCUMENTS_DIR", "Documents"), stem, ".snr");
  if (replayFd < 0) {
    error = "no new file could be made for the replay";
    return std::nullopt;
  }
  const bool written = WriteAll(replayFd, EncodeReplay(replay));
  ::close(replayFd);
  if (!written) {
    ::unlink(replayPath.c_str());
    error = replayPath + " could not be written";
    return std::nullopt;
  }
  shared.replayPath = replayPath;

  // The empty file reserves the name; its descriptor is closed at once because SaveFrameOf is
  // given the path.
  auto [cardPath, cardFd] = NewFile(UserFolder("XDG_PICTURES_DIR", "Pictures"), stem, ".png");
  if (cardFd < 0) {
    error = "no new file could be made for the score card";
    return std::nullopt;
  }
  ::close(cardFd);
  if (!window.SaveFrameOf(card, replay.width, replay.height, cardPath, error)) {
    ::unlink(cardPath.c_str());
    return std::nullopt;
  }
  shared.cardPath = cardPath;
  return shared;
}

void ShareKeptGame(DesktopWindow& window, EngineHost& live, WatchedGame which, const std::string& content) {
  std::optional<Replay> replay = KeptGame(live, which, content);
  // KeptGame has already printed the reason.
  if (!replay) return;
  std::string error;
  try {
    if (const auto shared = ShareGame(window, *replay, content, error)) {
      // Standard output is the automation's answers: the paths go to standard error.
      std::fprintf(stderr, "snipnet: the score card is %s and the replay %s\n", shared->cardPath.c_str(),
                  shared->replayPath.c_str());
      live.app().ShowNotice("Saved " + HomeShort(shared->cardPath) + "\nand " + HomeShort(shared->replayPath));
      return;
    }
  } catch (const std::exception& e) {
    // Exceptions end up in the same message as ordinary failures, so a failed share doesn't end
    // the game being played.
    error = e.what();
  }
  std::fprintf(stderr, "snipnet: the game could not be shared: %s\n", error.c_str());
  live.app().ShowNotice("The game could not be shared:\n" + error);
}

}  // namespace snipnet
