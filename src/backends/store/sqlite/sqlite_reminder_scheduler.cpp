/*
 * Keeps reminders as table rows and hands out the due ones. Reads go through ReadStoredReminders,
 * which decodes the rows and sorts them by id, and Select then drops those due later than a given
 * time. The two calls the game makes turn a StoreError into `problem_`, while reading and delivery
 * let it through. The connection is shared, so a refusal to write recorded on it also stops
 * delivery.
 */
#include "backends/store/sqlite/sqlite_reminder_scheduler.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_error.h"
#include "platform/reminder_rules.h"

namespace snipnet {
namespace {

// A reminder's texts are cut to kLongestReminderText as they are read; a row
// far longer than the game writes is never loaded.
constexpr int64_t kLongestReminderRow = 4 << 20;

// The column numbers follow the list given to ReadEachRow in ReadStoredReminders; change the two
// together.
StoredReminder DecodeRow(const Statement& row) {
  StoredReminder stored;
  stored.id = row.Int64(0);
  Reminder& reminder = stored.reminder;
  reminder.delaySeconds = row.Real(1);
  reminder.dueUnixSeconds = row.Int64(2);
  reminder.title = row.Text(3);
  reminder.message = row.Text(4);
  reminder.color = Color(static_cast<float>(row.Real(5)), static_cast<float>(row.Real(6)),
                         static_cast<float>(row.Real(7)), static_cast<float>(row.Real(8)));
  reminder.icon = ReminderIconNamed(row.Text(9));
  BoundTexts(reminder);
  return stored;
}

// Filters in memory, so due reminders get the same row-by-row reading and id order as the full
// list. The bound is inclusive: with dueBy 100, a reminder due at 100 stays and one due at 101
// goes.
std::vector<StoredReminder> Select(Database& database, int64_t dueBy) {
  std::vector<StoredReminder> found = ReadStoredReminders(database);
  std::erase_if(found, [dueBy](const StoredReminder& stored) { return stored.reminder.dueUnixSeconds > dueBy; });
  return found;
}

std::vector<Reminder> WithoutIds(std::vector<StoredReminder> stored) {
  std::vector<Reminder> reminders;
  reminders.reserve(stored.size());
  for (StoredReminder& entry : stored) reminders.push_back(std::move(entry.reminder));
  return reminders;
}

}  // namespace

std::vector<StoredReminder> ReadStoredReminders(Database& database, SkippedRows* skipped) {
  std::vector<StoredReminder> all;
  const SkippedRows found = ReadEachRow(
      database, "reminders",
      {"id", "delay_seconds", "due_unix", "title", "message", "color_r", "color_g", "color_b", "color_a", "icon"},
      kLongestReminderRow, [&all](const Statement& row) { all.push_back(DecodeRow(row)); });
  // ReadEachRow gives the table's own order, so scheduling order is restored here by id.
  std::stable_sort(all.begin(), all.end(), [](const StoredReminder& a, const StoredReminder& b) { return a.id < b.id; });
  if (skipped) *skipped = found;
  return all;
}

// No id is bound here, though reading back in scheduling order rests on it: the database has to
// supply ids that grow with each insert.
void InsertReminder(Database& database, const Reminder& reminder) {
  auto insert = database.Use(
      "INSERT INTO reminders(delay_seconds, due_unix, title, message, color_r, color_g, color_b, color_a, icon) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert->Bind(1, reminder.delaySeconds);
  insert->Bind(2, reminder.dueUnixSeconds);
  insert->Bind(3, std::string_view(reminder.title));
  insert->Bind(4, std::string_view(reminder.message));
  insert->Bind(5, static_cast<double>(reminder.color.r));
  insert->Bind(6, static_cast<double>(reminder.color.g));
  insert->Bind(7, static_cast<double>(reminder.color.b));
  insert->Bind(8, static_cast<double>(reminder.color.a));
  insert->Bind(9, std::string_view(ReminderIconName(reminder.icon)));
  insert->Step();
}

SqliteReminderScheduler::SqliteReminderScheduler(std::shared_ptr<Database> database, UnixClock clock)
    : database_(std::move(database)), clock_(std::move(clock)) {}

void SqliteReminderScheduler::CancelAll() {
  try {
    database_->Use("DELETE FROM reminders")->Step();
    // Cleared only once the statement has run, so an earlier failure does not outlive a later
    // success.
    problem_.clear();
  } catch (const StoreError& error) {
    problem_ = error.reason();
  }
}

void SqliteReminderScheduler::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                       Color smallIconColor, ReminderIcon smallIcon) {
  try {
    // The clock is read at each call, so the delay counts from the moment of scheduling.
    InsertReminder(*database_, ScheduledReminder(clock_(), delaySeconds, title, message, smallIconColor, smallIcon));
    problem_.clear();
  } catch (const StoreError& error) {
    problem_ = error.reason();
  }
}

std::vector<Reminder> SqliteReminderScheduler::Pending() const {
  // No due time exceeds the largest int64_t, so the filter drops nothing.
  return WithoutIds(Select(*database_, std::numeric_limits<int64_t>::max()));
}

std::vector<Reminder> SqliteReminderScheduler::DueAt(int64_t unixSeconds) const {
  return WithoutIds(Select(*database_, unixSeconds));
}

std::vector<DeliveryOutcome> SqliteReminderScheduler::DeliverDue(
    int64_t unixSeconds, const std::function<bool(const Reminder&)>& deliver) {
  // A reminder shown but not removed would be shown again at every run.
  if (const auto& refusal = database_->writeRefusal()) {
    throw StoreError(SQLITE_READONLY, "cannot deliver reminders, as none could be removed once shown: " + *refusal);
  }
  std::vector<DeliveryOutcome> outcomes;
  // Select returns a finished list, so no scan of the table is open while rows are deleted or
  // while `deliver` runs.
  for (StoredReminder& due : Select(*database_, unixSeconds)) {
    const bool delivered = deliver(due.reminder);
    if (delivered) {
      // Each reminder is removed right after it is shown, before the next is handed over. If the
      // delete throws, the loop ends there and the later reminders stay pending.
      auto remove = database_->Use("DELETE FROM reminders WHERE id = ?1");
      remove->Bind(1, due.id);
      remove->Step();
    }
    // The reminder is moved out here, so this has to come after `deliver` has used it.
    outcomes.push_back({std::move(due.reminder), delivered});
  }
  return outcomes;
}

}  // namespace snipnet
