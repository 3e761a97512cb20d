#include "backends/headless/headless_store.h"

#include "backends/headless/headless_services.h"
#include "backends/store/sqlite/open_store.h"

namespace snipnet {

EngineServices HeadlessServices(const std::string& prefsPath, std::ostream& errors) {
  OpenedStore store = OpenStore(prefsPath, errors);
  EngineServices s;
  s.prefs = std::move(store.prefs);
  s.notifications = std::move(store.reminders);
  s.app = std::make_unique<HeadlessAppServices>();
  s.audio = std::make_unique<RecordingAudioDevice>();
  return s;
}

}  // namespace snipnet
