#pragma once
// Reminders kept in the reminders table of the store database, so they stay
// pending after the game quits; a separate delivery run shows those that are
// due. CancelAll and Schedule, which the game calls, never throw: what cannot
// be written is left as it was (the next launch schedules afresh) and
// `problem()` says why. The other operations throw StoreError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/store/sqlite/row_reader.h"
#include "platform/notifications.h"
#include "platform/wall_clock.h"

namespace snipnet {

class Database;

struct StoredReminder {
  int64_t id = 0;
  Reminder reminder;
};

// Every reminder in the store, in scheduling order; a row that does not read
// is left out and counted in `skipped`, when given. Throws StoreError.
std::vector<StoredReminder> ReadStoredReminders(Database& database, SkippedRows* skipped = nullptr);

// Keeps `reminder` after every other one. Throws StoreError.
void InsertReminder(Database& database, const Reminder& reminder);

struct DeliveryOutcome {
  Reminder reminder;
  bool delivered = false;
};

class SqliteReminderScheduler final : public NotificationScheduler {
 public:
  explicit SqliteReminderScheduler(std::shared_ptr<Database> database, UnixClock clock = SystemUnixSeconds);

  void CancelAll() override;
  // Kept as ScheduledReminder makes it.
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                ReminderIcon smallIcon) override;
  // In scheduling order.
  std::vector<Reminder> Pending() const override;

  // Reminders due at `unixSeconds` or before, in scheduling order.
  std::vector<Reminder> DueAt(int64_t unixSeconds) const;
  // Hands each reminder due at `unixSeconds` to `deliver`, in scheduling order,
  // and removes it once `deliver` reports it shown; the others stay pending.
  // Throws StoreError, delivering nothing, on a store that refuses writes.
  std::vector<DeliveryOutcome> DeliverDue(int64_t unixSeconds, const std::function<bool(const Reminder&)>& deliver);

  // Why the latest CancelAll or Schedule failed; empty when it succeeded.
  const std::string& problem() const { return problem_; }

 private:
  std::shared_ptr<Database> database_;
  UnixClock clock_;
  std::string problem_;
};

}  // namespace snipnet
