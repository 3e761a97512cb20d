#include "desktop_services.h"

#include <iostream>
#include <random>

#include "backends/desktop/desktop_app_services.h"
#include "backends/desktop/user_data_folder.h"
#include "backends/http/native_http_client.h"
#include "backends/openal/openal_audio_device.h"

namespace snipnet {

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
  auto app = std::make_unique<DesktopAppServices>();
  if (options.date) app->FixDate(*options.date);
  return EngineServicesOver(OpenStore(StorePath(options), std::cerr), std::move(app),
                            std::make_unique<OpenAlAudioDevice>());
}

std::unique_ptr<HttpClient> BoardHttp(const Options& options) {
  if (options.boardUrl.empty()) return nullptr;
  std::string error;
  std::optional<BoardAddress> address = ParseBoardAddress(options.boardUrl, error);
  return address ? std::make_unique<NativeHttpClient>(std::move(*address)) : nullptr;
}

uint32_t SeedFor(const Options& options) {
  if (options.seedGiven) return options.seed;
  // Automation runs are repeatable by default; play differs from launch to launch.
  return options.mode == Options::Mode::Control ? 1u : std::random_device{}();
}

}  // namespace snipnet
