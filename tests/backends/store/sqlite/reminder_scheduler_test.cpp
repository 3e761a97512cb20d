/*
 * Checks the reminder scheduler kept in SQLite: what it stores, what counts as due, and what
 * delivery removes. Tests of the rules use an in-memory database and a clock they set, which makes
 * due times exact. Tests of persistence go through OpenStore on a scratch file and read the
 * reminders back after the earlier store has been released. In both, Schedule fills the table,
 * Pending and DueAt only look, and DeliverDue and CancelAll take reminders out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "backends/store/sqlite/open_store.h"
#include "backends/store/sqlite/sqlite_reminder_scheduler.h"
#include "backends/store/sqlite/store_database.h"
#include "support/reminder_rule_cases.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {

using testing::ScratchFolder;

constexpr double kDay = 86400;

// A scheduler on its own in-memory database whose clock the test sets.
struct ClockedScheduler {
  // The quarter second makes rounding visible: even a delay of zero ends between two whole
  // seconds.
  double now = 1'700'000'000.25;
  std::ostringstream errors;
  // Declared last because its initialiser uses `errors` and its clock reads `now` through `this`,
  // so both must be built before it and destroyed after it. The captured pointer also means the
  // struct must stay where it was made.
  SqliteReminderScheduler scheduler{OpenStoreDatabase(":memory:", errors), [this] { return now; }};
};

// Fills the fields by position, so the arguments must follow the order in which Reminder declares
// them.
Reminder Made(double delay, int64_t due, std::string title, std::string message, Color color, ReminderIcon icon) {
  return {delay, due, std::move(title), std::move(message), color, icon};
}

// Reduces a list to its titles in the same order, so one comparison checks both which reminders
// are there and how they are ordered.
std::vector<std::string> Titles(const std::vector<Reminder>& reminders) {
  std::vector<std::string> titles;
  for (const Reminder& reminder : reminders) titles.push_back(reminder.title);
  return titles;
}

TEST(SqliteReminderScheduler, KeepsEveryFieldAndTheSchedulingOrder) {
  ClockedScheduler clocked;
  const int64_t base = 1'700'000'000;
  const Color teal(0.1f, 0.7f, 0.65f, 0.9f);
  auto& s = clocked.scheduler;
  s.Schedule(30 * kDay, "Come back", "Your network misses you", teal, ReminderIcon::Star);
  s.Schedule(1 * kDay, "", "", Color(1, 0, 0, 1), ReminderIcon::Message);
  // The title would end the statement and empty the table if it were spliced into the SQL, so it
  // has to come back as plain text.
  s.Schedule(1.5, "x'); DELETE FROM reminders; --", "ünï ✂", Color(0, 0, 0, 0), ReminderIcon::Heart);
  s.Schedule(0, "now", "", Color(), ReminderIcon::Clock);
  s.Schedule(-5, "negative", "", Color(), ReminderIcon::Event);
  s.Schedule(std::numeric_limits<double>::quiet_NaN(), "nan", "", Color(), ReminderIcon::Bell);
  // Due times are rounded up to whole seconds: a delay of 1.5 ends at base + 1.75 and is kept as
  // base + 2, while no delay ends at base + 0.25 and is kept as base + 1. Negative and NaN delays
  // are kept as 0. The 30-day reminder stays first although it is due last, because the order is
  // that of scheduling.
  const std::vector<Reminder> expected = {
      Made(30 * kDay, base + 30 * 86400 + 1, "Come back", "Your network misses you", teal, ReminderIcon::Star),
      Made(1 * kDay, base + 86400 + 1, "", "", Color(1, 0, 0, 1), ReminderIcon::Message),
      Made(1.5, base + 2, "x'); DELETE FROM reminders; --", "ünï ✂", Color(0, 0, 0, 0), ReminderIcon::Heart),
      Made(0, base + 1, "now", "", Color(), ReminderIcon::Clock),
      Made(0, base + 1, "negative", "", Color(), ReminderIcon::Event),
      Made(0, base + 1, "nan", "", Color(), ReminderIcon::Bell),
  };
  const auto pending = s.Pending();
  // Stops the test on a wrong count, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(pending.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pending[i].delaySeconds, expected[i].delaySeconds);
    EXPECT_EQ(pending[i].dueUnixSeconds, expected[i].dueUnixSeconds);
    EXPECT_EQ(pending[i].title, expected[i].title);
    EXPECT_EQ(pending[i].message, expected[i].message);
    EXPECT_EQ(pending[i].color, expected[i].color);
    EXPECT_EQ(pending[i].icon, expected[i].icon);
  }
}

TEST(SqliteReminderScheduler, KeepsTheRulesEveryReminderSchedulerKeeps) {
  ClockedScheduler clocked;
  // The shared cases expect this clock, and it must be set before they are scheduled because due
  // times are worked out from it.
  clocked.now = testing::kReminderRulesNow;
  testing::ScheduleReminderRuleCases(clocked.scheduler);
  testing::ExpectReminderRuleCasesKept(clocked.scheduler.Pending());
  EXPECT_EQ(clocked.errors.str(), "");
}

TEST(SqliteReminderScheduler, DueAtTakesOnlyThoseWhoseTimeHasCome) {
  ClockedScheduler clocked;
  clocked.now = 1000;
  auto& s = clocked.scheduler;
  s.Schedule(20, "b", "", Color(), ReminderIcon::Bell);
  s.Schedule(10, "a", "", Color(), ReminderIcon::Bell);
  s.Schedule(30, "c", "", Color(), ReminderIcon::Bell);
  // The clock reads 1000, so b, a and c fall due at 1020, 1010 and 1030. The bound is inclusive,
  // as 1010 already takes a, and at 1025 b comes before a because scheduling order holds here too.
  EXPECT_EQ(Titles(s.DueAt(1009)), std::vector<std::string>{});
  EXPECT_EQ(Titles(s.DueAt(1010)), std::vector<std::string>{"a"});
  EXPECT_EQ(Titles(s.DueAt(1025)), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(s.Pending().size(), 3u) << "looking must not remove anything";
}

TEST(SqliteReminderScheduler, DeliveryRemovesOnlyWhatWasShown) {
  ClockedScheduler clocked;
  clocked.now = 0;
  auto& s = clocked.scheduler;
  for (const char* title : {"shown", "refused", "later", "shown too"}) {
    // The title is made a std::string because == on two char pointers would compare addresses.
    // With the clock at 0, "later" is due at 100 and the others at 5.
    s.Schedule(std::string(title) == "later" ? 100 : 5, title, "", Color(), ReminderIcon::Bell);
  }
  std::vector<std::string> offered;
  const auto outcomes = s.DeliverDue(50, [&](const Reminder& reminder) {
    offered.push_back(reminder.title);
    return reminder.title != "refused";
  });
  // "shown too" comes after the refused one, so a refusal must not end the round. Each reminder
  // offered gets an outcome, in the order offered.
  EXPECT_EQ(offered, (std::vector<std::string>{"shown", "refused", "shown too"}));
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].delivered);
  EXPECT_FALSE(outcomes[1].delivered);
  EXPECT_TRUE(outcomes[2].delivered);
  EXPECT_EQ(Titles(s.Pending()), (std::vector<std::string>{"refused", "later"}));

  // By 200 both the refused one, due at 5, and "later", due at 100, have come due, so the refusal
  // only postponed its delivery.
  const auto retry = s.DeliverDue(200, [](const Reminder&) { return true; });
  EXPECT_EQ(retry.size(), 2u);
  EXPECT_TRUE(s.Pending().empty());
}

TEST(SqliteReminderScheduler, PendingRemindersOutliveTheProcessAndCancelAllClearsThem) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  std::vector<Reminder> scheduled;
  // OpenStore is given no clock here, so the test reads the system time before and after
  // scheduling and checks that due times fall between the two.
  const double before = SystemUnixSeconds();
  {
    auto store = OpenStore(path, errors);
    const std::pair<double, ReminderIcon> plan[] = {{1 * kDay, ReminderIcon::Message}, {2 * kDay, ReminderIcon::Heart},
                                                    {3 * kDay, ReminderIcon::Clock},   {7 * kDay, ReminderIcon::Bell},
                                                    {30 * kDay, ReminderIcon::Star}};
    for (const auto& [delay, icon] : plan) store.reminders->Schedule(delay, "", "", Color(0.2f, 0.4f, 0.6f), icon);
    scheduled = store.reminders->Pending();
  }
  const double after = SystemUnixSeconds();
  {
    auto reopened = OpenStore(path, errors);
    const auto pending = reopened.reminders->Pending();
    ASSERT_EQ(pending.size(), 5u);
    for (size_t i = 0; i < pending.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pending[i].dueUnixSeconds, scheduled[i].dueUnixSeconds);
      EXPECT_EQ(pending[i].icon, scheduled[i].icon);
      EXPECT_EQ(pending[i].color, Color(0.2f, 0.4f, 0.6f));
      // Rounding up can't bring a due time forward, so the lower bound needs no rounding, while
      // the upper one is rounded the same way. If `before` were 100.2 and `after` 100.9, a one-day
      // delay would have to be due at 86501: at least 86500.2 and at most 86500.9 rounded up.
      EXPECT_GE(pending[i].dueUnixSeconds, before + pending[i].delaySeconds);
      EXPECT_LE(pending[i].dueUnixSeconds, std::ceil(after + pending[i].delaySeconds));
    }
    reopened.reminders->CancelAll();
    EXPECT_TRUE(reopened.reminders->Pending().empty());
  }
  // A third opening shows that the cancellation reached the file and not just the list of the
  // store that made it.
  auto afterCancel = OpenStore(path, errors);
  EXPECT_TRUE(afterCancel.reminders->Pending().empty());
  afterCancel.reminders->Schedule(60, "again", "", Color(), ReminderIcon::Bell);
  EXPECT_EQ(Titles(afterCancel.reminders->Pending()), std::vector<std::string>{"again"});
  EXPECT_EQ(errors.str(), "");
}

TEST(SqliteReminderScheduler, SharesTheConnectionWithThePreferences) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  store.prefs->SetString("Notifications", "on");
  store.prefs.reset();  // the scheduler keeps the connection alive on its own
  store.reminders->Schedule(10, "still here", "", Color(), ReminderIcon::Bell);
  // Both halves are released before the file is opened again, so the checks below read what was
  // stored and not what a live object remembers.
  store.reminders.reset();
  auto reopened = OpenStore(path, errors);
  EXPECT_EQ(reopened.prefs->GetString("Notifications"), "on");
  EXPECT_EQ(Titles(reopened.reminders->Pending()), std::vector<std::string>{"still here"});
}

}  // namespace
}  // namespace snipnet
