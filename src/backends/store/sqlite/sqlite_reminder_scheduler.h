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

#include "platform/notifications.h"

namespace snipnet {

class Database;

// The wall clock in unix seconds.
using UnixClock = std::function<double()>;
double SystemUnixSeconds();

struct DeliveryOutcome {
  Reminder reminder;
  bool delivered = false;
};

class SqliteReminderScheduler final : public NotificationScheduler {
 public:
  explicit SqliteReminderScheduler(std::shared_ptr<Database> database, UnixClock clock = SystemUnixSeconds);

  // Longest title or message kept, in bytes: a notification service takes a
  // text of this size, so a reminder can always be delivered.
  static constexpr size_t kLongestText = 1000;

  void CancelAll() override;
  // Title and message are cut to kLongestText bytes, at a character boundary.
  // The due time is the clock now plus the delay, rounded up to a whole second
  // so a reminder never shows early. A negative or NaN delay counts as 0.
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
  void Insert(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
              ReminderIcon smallIcon);

  std::shared_ptr<Database> database_;
  UnixClock clock_;
  std::string problem_;
};

// `text` cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string CutToBytes(const std::string& text, size_t bytes);

}  // namespace snipnet
