/*
 * Opens the store, lets the caller alter it, then moves it with the app and audio services into
 * one EngineServices.
 */
#include "targets/desktop/desktop_engine_services.h"

#include <memory>

#include "backends/desktop/desktop_app_services.h"
#include "backends/openal/openal_audio_device.h"
#include "backends/store/sqlite/open_store.h"

namespace snipnet {

EngineServices DesktopEngineServices(const DesktopServicesChoice& choice, std::ostream& errors) {
  OpenedStore store = OpenPlayedStore(choice.storePath, errors);
  // Has to run before `store` is moved from below.
  if (choice.prepare) choice.prepare(*store.prefs);
  auto app = std::make_unique<DesktopAppServices>();
  // Tests presence, not value: day 0 is a date too.
  if (choice.fixedDate) app->FixDate(*choice.fixedDate);
  return EngineServicesOver(std::move(store), std::move(app), std::make_unique<OpenAlAudioDevice>());
}

}  // namespace snipnet
