#include "backends/headless/headless_services.h"

#include <ctime>

namespace snipnet {

std::string HeadlessAppServices::VersionText() const { return SNIPNET_VERSION_TEXT; }

int HeadlessAppServices::DayOfYear() const {
  if (dayOverride_ > 0) return dayOverride_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

std::optional<std::string> MemoryPrefStore::Keep(const PrefChanges& changes) {
  if (refusal_) return refusal_;
  for (const auto& [key, value] : changes) {
    if (value)
      kept_.insert_or_assign(key, *value);
    else
      kept_.erase(key);
  }
  return std::nullopt;
}

void MemoryNotificationScheduler::Schedule(double delaySeconds, const std::string& title,
                                           const std::string& message, Color color,
                                           ReminderIcon icon) {
  Reminder r;
  r.delaySeconds = delaySeconds;
  r.dueUnixSeconds = int64_t(std::time(nullptr)) + int64_t(delaySeconds);
  r.title = title;
  r.message = message;
  r.color = color;
  r.icon = icon;
  pending_.push_back(r);
}

EngineServices MemoryServices() {
  EngineServices s;
  s.prefs = std::make_unique<MemoryPrefStore>();
  s.notifications = std::make_unique<MemoryNotificationScheduler>();
  s.app = std::make_unique<HeadlessAppServices>();
  s.audio = std::make_unique<RecordingAudioDevice>();
  return s;
}

}  // namespace snipnet
