#pragma once
// What the page runs the game on: the preference store and reminders in
// localStorage, which one tab at a time writes (a Web Lock), OpenAL audio (on
// Web Audio), the browser's app services.
#include <ostream>

#include "backends/store/key_value/storage_reminder_scheduler.h"
#include "backends/web/web_store_lease.h"
#include "platform/engine.h"

namespace snipnet {

struct WebServices {
  EngineServices engine;
  StorageReminderScheduler* reminders = nullptr;  // owned by `engine`, for showing the due ones
  WebStoreLease* lease = nullptr;                  // owned by `engine`; none where the browser has no Web Locks
};

// A localStorage that cannot be used is reported on `errors` (one line) and the
// game runs without saving.
WebServices OpenWebServices(std::ostream& errors);

// Shows a due reminder through the Notifications API; false when the player
// has not allowed notifications (it then stays pending).
bool ShowReminderNotification(const Reminder& reminder);

}  // namespace snipnet
