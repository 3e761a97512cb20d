/*
 * Checks a reminder scheduler that keeps its list in a key-value storage, so that reminders
 * outlive the scheduler object that made them. Most tests put short-lived schedulers over one
 * shared storage: one schedules, and a later one reads the list back as the next visit would. Due
 * times come from a clock the test sets, so rounding and due checks have exact answers. Stored
 * text written by hand, and a storage given a size of zero, reach the paths that scheduling alone
 * does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "backends/store/key_value/memory_storage.h"
#include "backends/store/key_value/storage_reminder_scheduler.h"
#include "support/reminder_rule_cases.h"

namespace snipnet {
namespace {

// Schedulers made here share `storage` and read `now` through the captured `this`, so a change to
// `now` also reaches schedulers already made, and the fixture must outlive them without moving.
struct Fixture {
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  double now = 1'000'000.25;
  StorageReminderScheduler Scheduler() {
    return StorageReminderScheduler(storage, [this] { return now; });
  }
};

TEST(StorageReminders, KeptInSchedulingOrderAcrossVisits) {
  Fixture f;
  {
    auto s = f.Scheduler();
    s.Schedule(3600, "Come back", "The network misses you", Color(1, 0.5f, 0, 1), ReminderIcon::Star);
    s.Schedule(60.5, "Quick", "A short one", Color(0, 0, 1, 0.5f), ReminderIcon::Clock);
    s.Schedule(-5, "Now", "", Color(), ReminderIcon::Bell);
    s.Schedule(std::nan(""), "NaN", "", Color(), ReminderIcon::Heart);
  }
  const auto pending = f.Scheduler().Pending();  // the next visit
  ASSERT_EQ(pending.size(), 4u);
  EXPECT_EQ(pending[0].title, "Come back");
  EXPECT_EQ(pending[0].message, "The network misses you");
  // The clock stands at 1000000.25, so 3600 seconds later is 1003600.25, kept as 1003601. The 60.5
  // second delay ends at 1000060.75 and is kept as 1000061.
  EXPECT_EQ(pending[0].dueUnixSeconds, 1'003'601) << "rounded up, never early";
  EXPECT_EQ(pending[0].color, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(pending[0].icon, ReminderIcon::Star);
  EXPECT_EQ(pending[1].delaySeconds, 60.5);
  EXPECT_EQ(pending[1].dueUnixSeconds, 1'000'061);
  EXPECT_EQ(pending[1].icon, ReminderIcon::Clock);
  EXPECT_EQ(pending[2].delaySeconds, 0) << "a negative delay counts as none";
  EXPECT_EQ(pending[3].delaySeconds, 0);
  f.Scheduler().CancelAll();
  EXPECT_TRUE(f.Scheduler().Pending().empty());
  // Cancelling must remove the stored item itself, not leave an empty list behind.
  EXPECT_TRUE(f.storage->items().empty());
}

TEST(StorageReminders, KeepTheRulesEveryReminderSchedulerKeeps) {
  Fixture f;
  f.now = testing::kReminderRulesNow;
  auto s = f.Scheduler();
  testing::ScheduleReminderRuleCases(s);
  testing::ExpectReminderRuleCasesKept(s.Pending());
  {
    SCOPED_TRACE("at the next visit");
    testing::ExpectReminderRuleCasesKept(f.Scheduler().Pending());
  }
}

TEST(StorageReminders, AListKeptBeforeTextsWereBoundedIsBoundedWhenRead) {
  Fixture f;
  const std::string longTitle(3000, 't'), longMessage(1500, 'm');
  // Going round Schedule puts over-long texts in the storage, so the cut to 1000 characters can
  // only come from reading.
  f.storage->Set(StorageReminderScheduler::kItem,
                 R"([{"delaySeconds": 60, "due": 1000060, "title": ")" + longTitle + R"(", "message": ")" +
                     longMessage + R"(", "color": [1, 1, 1, 1], "icon": "star"}])");
  const auto pending = f.Scheduler().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, std::string(1000, 't'));
  EXPECT_EQ(pending[0].message, std::string(1000, 'm'));
  EXPECT_EQ(pending[0].icon, ReminderIcon::Star);
}

TEST(StorageReminders, EachDueReminderIsShownOnceAndRefusedOnesStay) {
  Fixture f;
  auto s = f.Scheduler();
  s.Schedule(10, "first", "", Color(), ReminderIcon::Bell);
  s.Schedule(20, "second", "", Color(), ReminderIcon::Bell);
  s.Schedule(30, "third", "", Color(), ReminderIcon::Bell);
  std::vector<std::string> shown;
  auto show = [&](const Reminder& r) {
    shown.push_back(r.title);
    return r.title != "second";  // as if the browser refused this one
  };
  EXPECT_EQ(s.ShowDue(1'000'005, show), 0) << "nothing is due yet";
  // The three fall due at 1000011, 1000021 and 1000031. One due at exactly the given second
  // counts, so two are offered here, and the result counts only the one `show` accepted.
  EXPECT_EQ(s.ShowDue(1'000'021, show), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  shown.clear();
  EXPECT_EQ(s.ShowDue(1'000'040, show), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"second", "third"})) << "the first is not shown again";
  ASSERT_EQ(s.Pending().size(), 1u);
  EXPECT_EQ(s.Pending()[0].title, "second");
}

TEST(StorageReminders, ARefusedWriteKeepsTheListForTheSession) {
  Fixture f;
  auto full = std::make_shared<MemoryStorage>(0);
  StorageReminderScheduler s(full, [&f] { return f.now; });
  s.Schedule(10, "first", "", Color(), ReminderIcon::Bell);
  s.Schedule(20, "second", "", Color(), ReminderIcon::Bell);
  ASSERT_EQ(s.Pending().size(), 2u);
  EXPECT_EQ(s.Pending()[1].title, "second");
  // The due times are 1000011 and 1000021, so only the first is taken at 1000015.
  EXPECT_EQ(s.ShowDue(1'000'015, [](const Reminder&) { return true; }), 1);
  EXPECT_EQ(s.Pending().size(), 1u);
}

TEST(StorageReminders, ADamagedListReadsAsNoReminders) {
  Fixture f;
  for (const char* text : {"", "not json", "{}", R"([{"title": 3}])"}) {
    SCOPED_TRACE(text);
    // Set replaces the list that the previous round's "fresh" reminder left, so each text is read
    // on its own.
    f.storage->Set(StorageReminderScheduler::kItem, text);
    EXPECT_TRUE(f.Scheduler().Pending().empty());
    auto s = f.Scheduler();
    s.Schedule(1, "fresh", "", Color(), ReminderIcon::Bell);
    EXPECT_EQ(s.Pending().size(), 1u) << "scheduling still works";
  }
}

}  // namespace
}  // namespace snipnet
