#pragma once
// What a store opener hands back, and the engine's services built on it.
// Every backend opens its store (SQLite on the desktop, a key-value storage
// on the page, memory in tests) and adds its app services and audio device
// in the same way.
#include <memory>

#include "platform/engine.h"

namespace snipnet {

// The preference store and the reminder scheduler over one storage.
// `Scheduler` is the opener's own scheduler, so that what only it does
// (delivering due reminders outside the game, say) stays in reach.
template <typename Scheduler>
struct StoreServices {
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Scheduler> reminders;
  std::unique_ptr<StoreLease> lease;  // none: no other copy reaches this storage
};

template <typename Scheduler>
EngineServices EngineServicesOver(StoreServices<Scheduler> store, std::unique_ptr<AppServices> app,
                                  std::unique_ptr<AudioDevice> audio) {
  EngineServices services;
  services.prefs = std::move(store.prefs);
  services.notifications = std::move(store.reminders);
  services.app = std::move(app);
  services.audio = std::move(audio);
  services.lease = std::move(store.lease);
  return services;
}

}  // namespace snipnet
