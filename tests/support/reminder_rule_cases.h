#pragma once
// The rules every reminder scheduler keeps, as one table that each
// scheduler's suite plays against its own scheduler (tests/store the
// desktop's, tests/webstore the page's), so the two cannot drift apart.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace snipnet::testing {

// What the scheduler's clock reads while the cases are scheduled.
inline constexpr double kReminderRulesNow = 1'700'000'000.25;

struct ReminderRuleCase {
  const char* name;
  double delay;
  std::string title, message;
  double keptDelay;
  int64_t due;
  std::string keptTitle, keptMessage;
};

inline const std::vector<ReminderRuleCase>& ReminderRuleCases() {
  const int64_t now = 1'700'000'000;
  const std::string accent = "\xc3\xa9";  // two bytes: a cut through it would break the character
  static const std::vector<ReminderRuleCase> cases = {
      {"a day", 86400, "Come back", "The network misses you", 86400, now + 86401, "Come back",
       "The network misses you"},
      {"a part second rounds up, never early", 1.5, "t", "m", 1.5, now + 2, "t", "m"},
      {"a negative delay counts as none", -5, "t", "m", 0, now + 1, "t", "m"},
      {"so does NaN", std::numeric_limits<double>::quiet_NaN(), "t", "m", 0, now + 1, "t", "m"},
      {"no longer than a century", 1e300, "t", "m", 100.0 * 365.25 * 86400, now + 3'155'760'001, "t", "m"},
      {"texts of the longest length are kept whole", 60, std::string(1000, 'a'), std::string(1000, 'b'), 60,
       now + 61, std::string(1000, 'a'), std::string(1000, 'b')},
      {"longer texts are cut to 1000 bytes", 60, std::string(5000, 'a'), std::string(1001, 'b'), 60, now + 61,
       std::string(1000, 'a'), std::string(1000, 'b')},
      {"a cut never splits a character", 60, std::string(999, 'a') + accent + "tail",
       std::string(998, 'b') + accent + accent, 60, now + 61, std::string(999, 'a'), std::string(998, 'b') + accent},
      {"quotes and brackets are kept as they are", 60, "x'); DELETE FROM reminders; --", "\"]}, {\"title\": 1}",
       60, now + 61, "x'); DELETE FROM reminders; --", "\"]}, {\"title\": 1}"},
  };
  return cases;
}

// Schedules every case, in order, on a scheduler whose clock reads kReminderRulesNow.
inline void ScheduleReminderRuleCases(NotificationScheduler& scheduler) {
  for (const ReminderRuleCase& c : ReminderRuleCases())
    scheduler.Schedule(c.delay, c.title, c.message, Color(0.1f, 0.7f, 0.65f, 0.9f), ReminderIcon::Heart);
}

// `pending` holds what the rules keep of every case, in scheduling order.
inline void ExpectReminderRuleCasesKept(const std::vector<Reminder>& pending) {
  const auto& cases = ReminderRuleCases();
  ASSERT_EQ(pending.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(pending[i].delaySeconds, cases[i].keptDelay);
    EXPECT_EQ(pending[i].dueUnixSeconds, cases[i].due);
    EXPECT_EQ(pending[i].title, cases[i].keptTitle);
    EXPECT_EQ(pending[i].message, cases[i].keptMessage);
    EXPECT_EQ(pending[i].color, Color(0.1f, 0.7f, 0.65f, 0.9f));
    EXPECT_EQ(pending[i].icon, ReminderIcon::Heart);
  }
}

}  // namespace snipnet::testing
