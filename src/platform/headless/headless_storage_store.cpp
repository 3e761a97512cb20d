// Headless sessions of the builds without SQLite (the web build): the
// preference store and reminders on an in-memory key-value storage, the same
// store the page keeps in localStorage.
#include <memory>

#include "platform/headless/headless_services.h"
#include "platform/headless/headless_store.h"
#include "platform/web/fallback_storage.h"
#include "platform/web/memory_storage.h"
#include "platform/web/storage_pref_store.h"
#include "platform/web/storage_reminder_scheduler.h"

namespace snipnet {
namespace {

// A storage that keeps nothing, as a file store would that cannot be written.
class RefusingStorage : public MemoryStorage {
 public:
  RefusingStorage() : MemoryStorage(0) {}
};

}  // namespace

EngineServices HeadlessServices(const std::string& prefsPath, std::ostream& errors) {
  std::unique_ptr<KeyValueStorage> kept;
  if (prefsPath == ":memory:")
    kept = std::make_unique<MemoryStorage>();
  else
    kept = std::make_unique<RefusingStorage>();  // this build has no file store
  auto storage = std::make_shared<FallbackStorage>(std::move(kept), prefsPath, "snipnet.", errors);
  EngineServices s;
  s.prefs = std::make_unique<StoragePrefStore>(storage);
  s.notifications = std::make_unique<StorageReminderScheduler>(storage);
  s.app = std::make_unique<HeadlessAppServices>();
  s.audio = std::make_unique<RecordingAudioDevice>();
  return s;
}

}  // namespace snipnet
