// Delivery through a stand-in for notify-send that records the argument
// vector it was started with.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "backends/desktop/reminder_delivery.h"
#include "backends/store/sqlite/sqlite_reminder_scheduler.h"
#include "backends/store/sqlite/store_database.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

// A script that writes its arguments, NUL-separated, to a file and exits
// with `exitStatus`.
class FakeNotifyCommand {
 public:
  // The exit status is part of both file names: status 3 gives notify-3 and notify-3.argv.
  // Commands with different statuses can therefore share a folder, while two with the same status
  // would share one record.
  FakeNotifyCommand(const ScratchFolder& folder, int exitStatus)
      : script_(folder.path() / ("notify-" + std::to_string(exitStatus))), record_(script_.string() + ".argv") {
    // No argument can contain a NUL, so ending each with one keeps spaces and newlines intact. The
    // redirection truncates the record, so it holds the latest run only. The record path stands in
    // single quotes and must not contain one itself.
    WriteWholeFile(script_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + record_.string() +
                                "'\nexit " + std::to_string(exitStatus) + "\n");
    // Without the execute permission the script could not be started as a program, and every
    // delivery would count as failed.
    fs::permissions(script_, fs::perms::owner_all);
  }
  std::string program() const { return script_.string(); }
  bool ran() const { return fs::exists(record_); }
  std::vector<std::string> Arguments() const {
    std::vector<std::string> arguments;
    const std::string bytes = ReadWholeFile(record_);
    // Each argument ends with a NUL, so "a\0\0" reads as "a" and an empty string. Bytes after the
    // last NUL would be dropped.
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
  }

 private:
  fs::path script_;
  fs::path record_;
};

Reminder Sample(std::string title, std::string message, Color color, ReminderIcon icon) {
  return {86400, 1'700'000'000, std::move(title), std::move(message), color, icon};
}

TEST(ReminderDelivery, NotifySendGetsAppIconKindColourThenTitleAndMessage) {
  // A colour channel of 0.5 is 127.5 of 255 and is expected rounded up to 128, the 80 in
  // #ff8000ff.
  EXPECT_EQ(NotifySendArguments(Sample("Come back", "Cut again", Color(1, 0.5f, 0, 1), ReminderIcon::Message)),
            (std::vector<std::string>{
                "--app-name=Snipnet",
                "--icon=mail-unread",
                "--hint=string:sound-name:message-new-instant",
                "--hint=string:x-snipnet-small-icon:message",
                "--hint=string:x-snipnet-small-icon-color:#ff8000ff",
                "--",
                "Come back",
                "Cut again",
            }));
}

TEST(ReminderDelivery, EmptyTitleFallsBackToTheGameNameAndEmptyMessageIsLeftOut) {
  const auto arguments = NotifySendArguments(Sample("", "", Color(0, 0, 0, 0), ReminderIcon::Star));
  ASSERT_GE(arguments.size(), 2u);
  // With "--" second to last, exactly one argument follows it: the title. An empty message must
  // not be passed on as an empty argument.
  EXPECT_EQ(arguments[arguments.size() - 2], "--");
  EXPECT_EQ(arguments.back(), "Snipnet");
  EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--icon=starred"), arguments.end());
  EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--hint=string:x-snipnet-small-icon-color:#00000000"),
            arguments.end());
}

TEST(ReminderDelivery, TextReachesTheCommandUnchangedWithoutAShell) {
  ScratchFolder folder;
  const fs::path planted = folder.path() / "planted";
  // The first two texts would create the planted file if a shell ever evaluated them. "-v" would
  // be taken for an option if it did not come after "--".
  const std::string hostile[] = {
      "He said \"hi\"; touch '" + planted.string() + "'",
      "$(touch " + planted.string() + ") `touch " + planted.string() + "` $HOME *",
      "-v",
      "line one\nline two",
      "ünïcødé ✂ 'single' \\backslash | & > <",
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    FakeNotifyCommand notify(folder, 0);
    const Reminder reminder = Sample(text, text + " (message)", Color(0.2f, 0.4f, 0.6f, 1), ReminderIcon::Heart);
    EXPECT_TRUE(DeliverReminder(reminder, notify.program()));
    // Every round reuses the same script and record, which works because each run overwrites the
    // record before it is read here.
    EXPECT_EQ(notify.Arguments(), NotifySendArguments(reminder));
    EXPECT_FALSE(fs::exists(planted)) << "text was run as a command";
  }
}

TEST(ReminderDelivery, OnlyAZeroExitCountsAsDelivered) {
  ScratchFolder folder;
  const Reminder reminder = Sample("t", "m", Color(), ReminderIcon::Bell);
  FakeNotifyCommand failing(folder, 1);
  EXPECT_FALSE(DeliverReminder(reminder, failing.program()));
  EXPECT_TRUE(failing.ran());
  // Besides a command that runs and exits with 1, a missing path and a name that PATH does not
  // resolve must also come back as false, not as an exception.
  EXPECT_FALSE(DeliverReminder(reminder, (folder.path() / "no-such-command").string()));
  EXPECT_FALSE(DeliverReminder(reminder, "snipnet-no-such-command-on-path"));
}

TEST(ReminderDelivery, DueRemindersThatFailToShowStayPending) {
  ScratchFolder folder;
  std::ostringstream errors;
  double now = 1000;
  // The clock stays at 1000, so the delays 10, 20 and 99 fall due at 1010, 1020 and 1099.
  // Delivering at 1030 covers the first two.
  SqliteReminderScheduler scheduler(OpenStoreDatabase(folder.File("prefs.sqlite3"), errors), [&] { return now; });
  scheduler.Schedule(10, "first", "", Color(), ReminderIcon::Bell);
  scheduler.Schedule(20, "second", "", Color(), ReminderIcon::Clock);
  scheduler.Schedule(99, "not yet", "", Color(), ReminderIcon::Event);

  FakeNotifyCommand failing(folder, 3);
  auto outcomes = scheduler.DeliverDue(1030, [&](const Reminder& r) { return DeliverReminder(r, failing.program()); });
  // Both due reminders are tried even though the first one fails, and a failed one keeps its place
  // among the three pending.
  EXPECT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(scheduler.Pending().size(), 3u);

  FakeNotifyCommand working(folder, 0);
  outcomes = scheduler.DeliverDue(1030, [&](const Reminder& r) { return DeliverReminder(r, working.program()); });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].delivered && outcomes[1].delivered);
  const auto left = scheduler.Pending();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].title, "not yet");
  EXPECT_EQ(working.Arguments().back(), "second");  // the last one shown
}

}  // namespace
}  // namespace snipnet
