/*
 * Backs the headless services with memory: preference changes go into a map, reminders onto a
 * list, and MemoryServices joins both with the recording services.
 */
#include "backends/headless/headless_services.h"

#include "platform/reminder_rules.h"
#include "platform/wall_clock.h"

namespace snipnet {

std::string HeadlessAppServices::VersionText() const { return SNIPNET_VERSION_TEXT; }


std::optional<std::string> MemoryPrefStore::Keep(const PrefChanges& changes) {
  // Checked before the loop, so a refused hand-over leaves kept_ untouched.
  if (refusal_) return refusal_;
  for (const auto& [key, value] : changes) {
    // A change without a value erases its key; erasing an absent key does nothing.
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
  pending_.push_back(ScheduledReminder(SystemUnixSeconds(), delaySeconds, title, message, color, icon));
}

EngineServices MemoryServices() {
  return HeadlessServicesOver(StoreServices<MemoryNotificationScheduler>{
      std::make_unique<MemoryPrefStore>(), std::make_unique<MemoryNotificationScheduler>()});
}

}  // namespace snipnet
