#include "backends/store/key_value/storage_reminder_scheduler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

namespace snipnet {
namespace {

using Json = nlohmann::json;
constexpr double kLongestDelaySeconds = 100.0 * 365.25 * 24 * 3600;  // keeps the due time in range
constexpr ReminderIcon kIcons[] = {ReminderIcon::Bell,  ReminderIcon::Clock,   ReminderIcon::Event,
                                   ReminderIcon::Heart, ReminderIcon::Message, ReminderIcon::Star};

ReminderIcon ParseIcon(std::string_view name) {
  for (ReminderIcon icon : kIcons)
    if (name == ReminderIconName(icon)) return icon;
  return ReminderIcon::Bell;
}

Json Encode(const Reminder& r) {
  return {{"delaySeconds", r.delaySeconds}, {"due", r.dueUnixSeconds}, {"title", r.title},
          {"message", r.message},           {"color", {r.color.r, r.color.g, r.color.b, r.color.a}},
          {"icon", ReminderIconName(r.icon)}};
}

// An entry that does not read as a reminder is dropped, not fatal.
std::optional<Reminder> Decode(const Json& j) {
  try {
    Reminder r;
    r.delaySeconds = j.at("delaySeconds").get<double>();
    r.dueUnixSeconds = j.at("due").get<int64_t>();
    r.title = j.at("title").get<std::string>();
    r.message = j.at("message").get<std::string>();
    const Json& c = j.at("color");
    r.color = Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>());
    r.icon = ParseIcon(j.at("icon").get<std::string>());
    return r;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

double WallClockNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::vector<Reminder> ReadList(const KeyValueStorage& storage) {
  std::vector<Reminder> reminders;
  const auto text = storage.Get(StorageReminderScheduler::kItem);
  if (!text) return reminders;
  const Json list = Json::parse(*text, nullptr, false);
  if (!list.is_array()) return reminders;
  for (const Json& entry : list)
    if (auto r = Decode(entry)) reminders.push_back(std::move(*r));
  return reminders;
}

}  // namespace

StorageReminderScheduler::StorageReminderScheduler(std::shared_ptr<KeyValueStorage> storage, WallClock clock)
    : storage_(std::move(storage)), clock_(std::move(clock)), pending_(ReadList(*storage_)) {}

void StorageReminderScheduler::Store(std::vector<Reminder> reminders) {
  pending_ = std::move(reminders);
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
  const double delay = std::isnan(delaySeconds) ? 0 : std::clamp(delaySeconds, 0.0, kLongestDelaySeconds);
  Reminder r;
  r.delaySeconds = delay;
  r.dueUnixSeconds = int64_t(std::ceil(clock_() + delay));
  r.title = title;
  r.message = message;
  r.color = smallIconColor;
  r.icon = smallIcon;
  auto reminders = pending_;
  reminders.push_back(std::move(r));
  Store(std::move(reminders));
}

std::vector<Reminder> StorageReminderScheduler::Pending() const { return pending_; }

int StorageReminderScheduler::ShowDue(int64_t unixSeconds, const std::function<bool(const Reminder&)>& show) {
  std::vector<Reminder> kept;
  int shown = 0;
  const auto pending = Pending();
  for (const Reminder& r : pending) {
    if (r.dueUnixSeconds <= unixSeconds && show(r))
      ++shown;
    else
      kept.push_back(r);
  }
  if (shown) Store(std::move(kept));
  return shown;
}

}  // namespace snipnet
