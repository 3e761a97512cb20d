/*
 * Lists the store's pending reminders, or with --deliver posts those due and prints an outcome for
 * each. Both start from the store that StorePath picks, and the result becomes the program's exit
 * status.
 */
#include <ctime>
#include <iostream>

#include "app_modes.h"
#include "backends/desktop/reminder_delivery.h"
#include "desktop_services.h"
#include "terminal_text.h"

namespace snipnet {
namespace {
std::string LocalTime(int64_t unixSeconds) {
  const std::time_t t = std::time_t(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
}  // namespace

int RunReminders(const Options& options) {
  OpenedStore store = OpenStore(StorePath(options), std::cerr);
  if (!options.deliver) {
    const auto pending = store.reminders->Pending();
    if (pending.empty()) std::cout << "no pending reminders\n";
    // Titles and messages are escaped, so a line break or quote in one cannot split the line or
    // end the quoted field: say "hi" is shown as "say \"hi\"".
    for (const auto& r : pending)
      std::cout << LocalTime(r.dueUnixSeconds) << "  " << ReminderIconName(r.icon) << "  colour "
                << r.color.r << ',' << r.color.g << ',' << r.color.b << ',' << r.color.a << "  \""
                << EscapedForTerminal(r.title) << "\"  \"" << EscapedForTerminal(r.message) << "\"\n";
    return 0;
  }
  const auto outcomes = store.reminders->DeliverDue(int64_t(SystemUnixSeconds()), [](const Reminder& r) {
    return DeliverReminder(r);
  });
  int failed = 0;
  for (const auto& o : outcomes) {
    std::cout << (o.delivered ? "delivered " : "could not deliver ") << ReminderIconName(o.reminder.icon)
              << " reminder due " << LocalTime(o.reminder.dueUnixSeconds) << '\n';
    if (!o.delivered) ++failed;
  }
  if (outcomes.empty()) std::cout << "no reminders due\n";
  // One failed delivery is enough for exit status 1; having nothing due counts as success.
  return failed ? 1 : 0;
}

}  // namespace snipnet
