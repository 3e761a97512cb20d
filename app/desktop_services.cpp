/*
 * Translates parsed command-line options into what the desktop modes run on: a store path, engine
 * services, a board client, window settings and a random seed. The functions keep no state and can
 * be called in any order; DesktopServices gets its path from StorePath, so both settle on the same
 * store.
 */
#include "desktop_services.h"

#include <iostream>
#include <random>

#include "backends/desktop/user_data_folder.h"
#include "backends/http/native_http_client.h"
#include "targets/desktop/desktop_engine_services.h"

namespace snipnet {

// When the default path can't be worked out, the run goes on with SQLite's in-memory store and a
// warning.
std::string StorePath(const Options& options) {
  if (!options.prefsPath.empty()) return options.prefsPath;
  try {
    return DefaultStorePath(UserDataFolder());
  } catch (const std::exception& e) {
    std::cerr << "snipnet: " << e.what() << "; nothing will be kept after this run\n";
    return ":memory:";
  }
}

EngineServices DesktopServices(const Options& options) {
  DesktopServicesChoice choice;
  choice.storePath = StorePath(options);
  choice.fixedDate = options.date;
  return DesktopEngineServices(choice, std::cerr);
}

std::unique_ptr<HttpClient> BoardHttp(const Options& options) {
  if (options.boardUrl.empty()) return nullptr;
  std::string error;
  std::optional<BoardAddress> address = ParseBoardAddress(options.boardUrl, error);
  // A null client stands for no board, also when the address doesn't parse.
  return address ? std::make_unique<NativeHttpClient>(std::move(*address)) : nullptr;
}

DesktopWindowOptions GameWindowOptions(const Options& options, std::string title) {
  DesktopWindowOptions window;
  window.title = std::move(title);
  window.width = options.width;
  window.height = options.height;
  window.fitDisplay = !options.screenGiven;
  return window;
}

uint32_t SeedFor(const Options& options) {
  // The flag is tested, not the value, so that --seed 0 counts as a choice.
  if (options.seedGiven) return options.seed;
  // Automation runs are repeatable by default; play differs from launch to launch.
  return options.mode == Options::Mode::Control ? 1u : std::random_device{}();
}

}  // namespace snipnet
