#pragma once
// What every reminder scheduler keeps to, so a reminder reads the same
// whichever store holds it: the desktop's database, the page's storage or
// the headless memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/notifications.h"

namespace snipnet {

// Longest title or message kept, in bytes: a notification service takes a
// text of this size, so a reminder can always be delivered.
inline constexpr size_t kLongestReminderText = 1000;

// `text` cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string CutToBytes(const std::string& text, size_t bytes);

// The reminder to keep for a Schedule call at `nowUnixSeconds`. Title and
// message are cut to kLongestReminderText bytes at a character boundary. A
// negative or NaN delay counts as 0, and none is longer than a century, so
// the due time stays in range. It falls due at now plus the delay, rounded up
// to a whole second so a reminder never shows early.
Reminder ScheduledReminder(double nowUnixSeconds, double delaySeconds, const std::string& title,
                           const std::string& message, Color smallIconColor, ReminderIcon smallIcon);

// A reminder read back from a store, bounded as a scheduled one is: one kept
// before texts were bounded can still be delivered.
void BoundTexts(Reminder& reminder);

// The icon ReminderIconName calls `name`; the bell for a name no icon has.
ReminderIcon ReminderIconNamed(std::string_view name);

// Its time has come at `unixSeconds`.
inline bool IsDue(const Reminder& reminder, int64_t unixSeconds) { return reminder.dueUnixSeconds <= unixSeconds; }

}  // namespace snipnet
