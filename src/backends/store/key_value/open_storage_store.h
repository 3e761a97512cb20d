#pragma once
// The preference store and reminder scheduler over one key-value storage, as
// the page (on localStorage) and the web build's headless sessions use them.
#include <memory>
#include <ostream>
#include <string>

#include "backends/store/key_value/key_value_storage.h"
#include "backends/store/key_value/storage_reminder_scheduler.h"
#include "platform/store_services.h"

namespace snipnet {

// A storage that refuses to keep anything says so on `errors` (one line), as an
// unwritable folder does on the desktop: the game plays with what it holds, and
// shows that its progress cannot be saved. `where` names the storage. An item
// this version does not write is met as item_intake.h says, with one line on
// `errors`, as a store file is on the desktop; `errors` outlives the store.
StoreServices<StorageReminderScheduler> OpenStorageStore(std::shared_ptr<KeyValueStorage> storage,
                                                         const std::string& where, std::ostream& errors);

}  // namespace snipnet
