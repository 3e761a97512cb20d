/*
 * Holds the pending reminders in memory and writes the whole list to one storage item when it
 * changes. The storage is read once, at construction; from then on the list in memory is the one
 * that counts. Scheduling, cancelling and showing each prepare a new list and pass it to Store,
 * the one place that replaces the list and writes it.
 */
#include "backends/store/key_value/storage_reminder_scheduler.h"

#include <nlohmann/json.hpp>

#include "platform/reminder_rules.h"

namespace snipnet {
namespace {

using Json = nlohmann::json;

Json Encode(const Reminder& r) {
  return {{"delaySeconds", r.delaySeconds}, {"due", r.dueUnixSeconds}, {"title", r.title},
          {"message", r.message},           {"color", {r.color.r, r.color.g, r.color.b, r.color.a}},
          {"icon", ReminderIconName(r.icon)}};
}

// An entry that does not read as a reminder is dropped, not fatal.
std::optional<Reminder> Decode(const Json& j) {
  // A missing field or a wrong type throws from at() or get(), so one handler covers every
  // malformed entry.
  try {
    Reminder r;
    r.delaySeconds = j.at("delaySeconds").get<double>();
    r.dueUnixSeconds = j.at("due").get<int64_t>();
    r.title = j.at("title").get<std::string>();
    r.message = j.at("message").get<std::string>();
    const Json& c = j.at("color");
    r.color = Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>());
    r.icon = ReminderIconNamed(j.at("icon").get<std::string>());
    BoundTexts(r);
    return r;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::vector<Reminder> ReadList(const KeyValueStorage& storage) {
  std::vector<Reminder> reminders;
  const auto text = storage.Get(StorageReminderScheduler::kItem);
  if (!text) return reminders;
  const Json list = Json::parse(*text, nullptr, false);
  // Text that is not JSON, or not a list, means no reminders; inside a list, a bad entry costs
  // only itself.
  if (!list.is_array()) return reminders;
  for (const Json& entry : list)
    if (auto r = Decode(entry)) reminders.push_back(std::move(*r));
  return reminders;
}

}  // namespace

// The list is read through storage_, since the parameter has been moved from by then. This relies
// on storage_ being declared before pending_ in the class.
StorageReminderScheduler::StorageReminderScheduler(std::shared_ptr<KeyValueStorage> storage, UnixClock clock)
    : storage_(std::move(storage)), clock_(std::move(clock)), pending_(ReadList(*storage_)) {}

void StorageReminderScheduler::Store(std::vector<Reminder> reminders) {
  // Memory changes before the write, so the new list holds for this session even when the storage
  // refuses it.
  pending_ = std::move(reminders);
  // An empty list removes the item instead of storing "[]"; both would read back as no reminders.
  if (pending_.empty()) {
    storage_->Remove(kItem);
    return;
  }
  Json list = Json::array();
  for (const Reminder& r : pending_) list.push_back(Encode(r));
  storage_->Set(kItem, list.dump());  // refused: kept in memory only
}

void StorageReminderScheduler::CancelAll() { Store({}); }

void StorageReminderScheduler::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                        Color smallIconColor, ReminderIcon smallIcon) {
  auto reminders = pending_;
  reminders.push_back(ScheduledReminder(clock_(), delaySeconds, title, message, smallIconColor, smallIcon));
  Store(std::move(reminders));
}

std::vector<Reminder> StorageReminderScheduler::Pending() const { return pending_; }

int StorageReminderScheduler::ShowDue(int64_t unixSeconds, const std::function<bool(const Reminder&)>& show) {
  std::vector<Reminder> kept;
  int shown = 0;
  const auto pending = Pending();
  for (const Reminder& r : pending) {
    // A due reminder that show turns down is kept for a later call. With reminders due at 10, 20
    // and 30, a call at 20 where show accepts only the first returns 1 and keeps the other two.
    if (IsDue(r, unixSeconds) && show(r))
      ++shown;
    else
      kept.push_back(r);
  }
  // When none was shown the list is unchanged, so the write is skipped.
  if (shown) Store(std::move(kept));
  return shown;
}

}  // namespace snipnet
