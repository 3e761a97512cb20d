#include "backends/store/sqlite/sqlite_reminder_scheduler.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_error.h"

namespace snipnet {
namespace {

constexpr double kLongestDelaySeconds = 100.0 * 365.25 * 24 * 3600;  // keeps the due time in range
constexpr std::string_view kColumns =
    "id, delay_seconds, due_unix, title, message, color_r, color_g, color_b, color_a, icon";

struct StoredReminder {
  int64_t id = 0;
  Reminder reminder;
};

ReminderIcon ParseIcon(std::string_view name) {
  for (ReminderIcon icon : {ReminderIcon::Bell, ReminderIcon::Clock, ReminderIcon::Event, ReminderIcon::Heart,
                            ReminderIcon::Message, ReminderIcon::Star}) {
    if (name == ReminderIconName(icon)) return icon;
  }
  return ReminderIcon::Bell;
}

StoredReminder DecodeRow(const Statement& row) {
  StoredReminder stored;
  stored.id = row.Int64(0);
  Reminder& reminder = stored.reminder;
  reminder.delaySeconds = row.Real(1);
  reminder.dueUnixSeconds = row.Int64(2);
  // Rows kept before texts were bounded are bounded here, so they can be delivered.
  reminder.title = CutToBytes(row.Text(3), SqliteReminderScheduler::kLongestText);
  reminder.message = CutToBytes(row.Text(4), SqliteReminderScheduler::kLongestText);
  reminder.color = Color(static_cast<float>(row.Real(5)), static_cast<float>(row.Real(6)),
                         static_cast<float>(row.Real(7)), static_cast<float>(row.Real(8)));
  reminder.icon = ParseIcon(row.Text(9));
  return stored;
}

std::vector<StoredReminder> Select(Database& database, int64_t dueBy) {
  static const std::string sql =
      "SELECT " + std::string(kColumns) + " FROM reminders WHERE due_unix <= ?1 ORDER BY id";
  std::vector<StoredReminder> found;
  auto query = database.Use(sql);
  query->Bind(1, dueBy);
  while (query->Step()) found.push_back(DecodeRow(*query));
  return found;
}

std::vector<Reminder> WithoutIds(std::vector<StoredReminder> stored) {
  std::vector<Reminder> reminders;
  reminders.reserve(stored.size());
  for (StoredReminder& entry : stored) reminders.push_back(std::move(entry.reminder));
  return reminders;
}

double SanitisedDelay(double delaySeconds) {
  if (std::isnan(delaySeconds)) return 0;
  return std::clamp(delaySeconds, 0.0, kLongestDelaySeconds);
}

}  // namespace

std::string CutToBytes(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t end = bytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

double SystemUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

SqliteReminderScheduler::SqliteReminderScheduler(std::shared_ptr<Database> database, UnixClock clock)
    : database_(std::move(database)), clock_(std::move(clock)) {}

void SqliteReminderScheduler::CancelAll() {
  try {
    database_->Use("DELETE FROM reminders")->Step();
    problem_.clear();
  } catch (const StoreError& error) {
    problem_ = error.reason();
  }
}

void SqliteReminderScheduler::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                       Color smallIconColor, ReminderIcon smallIcon) {
  try {
    Insert(delaySeconds, CutToBytes(title, kLongestText), CutToBytes(message, kLongestText), smallIconColor,
           smallIcon);
    problem_.clear();
  } catch (const StoreError& error) {
    problem_ = error.reason();
  }
}

void SqliteReminderScheduler::Insert(double delaySeconds, const std::string& title, const std::string& message,
                                     Color smallIconColor, ReminderIcon smallIcon) {
  const double delay = SanitisedDelay(delaySeconds);
  const auto due = static_cast<int64_t>(std::ceil(clock_() + delay));
  auto insert = database_->Use(
      "INSERT INTO reminders(delay_seconds, due_unix, title, message, color_r, color_g, color_b, color_a, icon) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert->Bind(1, delay);
  insert->Bind(2, due);
  insert->Bind(3, std::string_view(title));
  insert->Bind(4, std::string_view(message));
  insert->Bind(5, static_cast<double>(smallIconColor.r));
  insert->Bind(6, static_cast<double>(smallIconColor.g));
  insert->Bind(7, static_cast<double>(smallIconColor.b));
  insert->Bind(8, static_cast<double>(smallIconColor.a));
  insert->Bind(9, std::string_view(ReminderIconName(smallIcon)));
  insert->Step();
}

std::vector<Reminder> SqliteReminderScheduler::Pending() const {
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
  for (StoredReminder& due : Select(*database_, unixSeconds)) {
    const bool delivered = deliver(due.reminder);
    if (delivered) {
      auto remove = database_->Use("DELETE FROM reminders WHERE id = ?1");
      remove->Bind(1, due.id);
      remove->Step();
    }
    outcomes.push_back({std::move(due.reminder), delivered});
  }
  return outcomes;
}

}  // namespace snipnet
