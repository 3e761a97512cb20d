/*
 * Assembles the storage, lease, app services and audio into one engine bundle, and shows due
 * reminders as browser notifications. The bundle owns the parts, while the raw pointers beside it
 * are valid only as long as it lives.
 */
#include "backends/web/web_services.h"

#include <emscripten/emscripten.h>

#include "backends/openal/openal_audio_device.h"
#include "backends/store/key_value/local_storage.h"
#include "backends/store/key_value/open_storage_store.h"
#include "backends/web/web_app_services.h"
#include "backends/web/web_store_lease.h"

EM_JS(int, snipnet_show_notification, (const char* title, const char* body, const char* icon), {
  try {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    new Notification(UTF8ToString(title), {body : UTF8ToString(body), icon : UTF8ToString(icon)});
    return 1;
  } catch (e) {
    // Some mobile browsers throw from the Notification constructor even with permission granted;
    // that counts as not shown.
    return 0;
  }
});


namespace snipnet {
WebServices OpenWebServices(std::ostream& errors) {
  auto store = OpenStorageStore(std::make_shared<LocalStorage>(), "the browser's localStorage", errors);
  WebServices s;
  // Every tab of the page shares the one localStorage: one at a time writes it.
  if (auto lease = WebStoreLease::Open(errors)) {
    // Both raw pointers are taken before the moves; moving a unique_ptr leaves the object at its
    // address.
    s.lease = lease.get();
    store.lease = std::move(lease);
  }
  s.reminders = store.reminders.get();
  s.engine = EngineServicesOver(std::move(store), std::make_unique<WebAppServices>(),
                                std::make_unique<OpenAlAudioDevice>());
  return s;
}

bool ShowReminderNotification(const Reminder& reminder) {
  return snipnet_show_notification(reminder.title.c_str(), reminder.message.c_str(), "icons/icon-192.png") != 0;
}

}  // namespace snipnet
