#pragma once
// Reminders kept in the same storage as the preferences (the item
// "snipnet.reminders", a JSON list in scheduling order), so those scheduled at
// one visit are still pending at the next. The page shows the ones that are
// due while it is open. A storage that refuses a write leaves the list in
// memory for the session.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "backends/store/key_value/key_value_storage.h"
#include "platform/notifications.h"
#include "platform/wall_clock.h"

namespace snipnet {

class StorageReminderScheduler final : public NotificationScheduler {
 public:
  static constexpr const char* kItem = "snipnet.reminders";
  explicit StorageReminderScheduler(std::shared_ptr<KeyValueStorage> storage, UnixClock clock = SystemUnixSeconds);

  void CancelAll() override;
  // Kept as ScheduledReminder makes it.
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                ReminderIcon smallIcon) override;
  std::vector<Reminder> Pending() const override;

  // Hands each reminder due at `unixSeconds` or before to `show`, in
  // scheduling order, and drops those it reports shown, so each shows once.
  // Returns how many were shown.
  int ShowDue(int64_t unixSeconds, const std::function<bool(const Reminder&)>& show);

 private:
  void Store(std::vector<Reminder> reminders);
  std::shared_ptr<KeyValueStorage> storage_;
  UnixClock clock_;
  std::vector<Reminder> pending_;
};

}  // namespace snipnet
