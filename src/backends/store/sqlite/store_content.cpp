/*
 * Copies a store's preferences and reminders into memory and writes them to another database in
 * one transaction.
 */
#include "backends/store/sqlite/store_content.h"

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
#include "backends/store/sqlite/sqlite_reminder_scheduler.h"

namespace snipnet {

StoreContent ReadStoreContent(Database& database) {
  StoreContent content;
  content.prefs = ReadStoredPrefs(database, &content.skipped);
  SkippedRows reminderRows;
  for (StoredReminder& stored : ReadStoredReminders(database, &reminderRows)) {
    content.reminders.push_back(std::move(stored.reminder));
  }
  // The first problem reported comes from the preferences if any of their rows was unreadable,
  // otherwise from the reminders.
  content.skipped += reminderRows;
  return content;
}

void WriteStoreContent(Database& database, const StoreContent& content) {
  Transaction transaction(database);
  WriteStoredPrefs(database, PrefChanges(content.prefs.begin(), content.prefs.end()));
  // Old ids are not carried over; inserting in list order keeps the scheduling order.
  for (const Reminder& reminder : content.reminders) InsertReminder(database, reminder);
  transaction.Commit();
}

}  // namespace snipnet
