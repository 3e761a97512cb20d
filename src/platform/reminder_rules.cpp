/*
 * Bounds what goes into a reminder: the delay is clamped before it is added to the clock, and both
 * texts are cut the same way whether the reminder is new or read back. Icon names are resolved by
 * comparing against the names ReminderIconName gives.
 */
#include "platform/reminder_rules.h"

#include <algorithm>
#include <cmath>

namespace snipnet {
namespace {

constexpr double kLongestDelaySeconds = 100.0 * 365.25 * 24 * 3600;

double SanitisedDelay(double delaySeconds) {
  // NaN is answered first because std::clamp would hand it through: both its comparisons are false
  // for NaN.
  if (std::isnan(delaySeconds)) return 0;
  return std::clamp(delaySeconds, 0.0, kLongestDelaySeconds);
}

}  // namespace

std::string CutToBytes(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  // `text[end]` is the first byte dropped; a continuation byte there means the cut falls inside a
  // character. "é" (C3 A9) cut to 1 byte steps back to 0 and gives an empty text.
  size_t end = bytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

Reminder ScheduledReminder(double nowUnixSeconds, double delaySeconds, const std::string& title,
                           const std::string& message, Color smallIconColor, ReminderIcon smallIcon) {
  Reminder reminder;
  reminder.delaySeconds = SanitisedDelay(delaySeconds);
  reminder.dueUnixSeconds = static_cast<int64_t>(std::ceil(nowUnixSeconds + reminder.delaySeconds));
  reminder.title = CutToBytes(title, kLongestReminderText);
  reminder.message = CutToBytes(message, kLongestReminderText);
  reminder.color = smallIconColor;
  reminder.icon = smallIcon;
  return reminder;
}

void BoundTexts(Reminder& reminder) {
  reminder.title = CutToBytes(reminder.title, kLongestReminderText);
  reminder.message = CutToBytes(reminder.message, kLongestReminderText);
}

ReminderIcon ReminderIconNamed(std::string_view name) {
  for (ReminderIcon icon : {ReminderIcon::Bell, ReminderIcon::Clock, ReminderIcon::Event, ReminderIcon::Heart,
                            ReminderIcon::Message, ReminderIcon::Star}) {
    if (name == ReminderIconName(icon)) return icon;
  }
  return ReminderIcon::Bell;
}

}  // namespace snipnet
