/*
 * Turns a reminder into notify-send arguments and runs the command to its end. NotifySendArguments
 * builds the strings; DeliverReminder points an argv at them and spawns the program. The calling
 * thread is blocked until the child exits, and the child's exit status decides the result.
 */
#include "backends/desktop/reminder_delivery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

extern char** environ;

namespace snipnet {
namespace {

constexpr const char* kAppName = "Snipnet";

// Names from the freedesktop icon theme closest to each kind.
const char* ThemeIconName(ReminderIcon icon) {
  switch (icon) {
    case ReminderIcon::Bell: return "alarm-symbolic";
    case ReminderIcon::Clock: return "appointment-soon";
    case ReminderIcon::Event: return "x-office-calendar";
    case ReminderIcon::Heart: return "emblem-favorite";
    case ReminderIcon::Message: return "mail-unread";
    case ReminderIcon::Star: return "starred";
  }
  // A value outside the listed kinds gets the bell's icon.
  return "alarm-symbolic";
}

int ColorByte(float channel) {
  // Clamping lets NaN through, and rounding it to an integer has no defined value, so it becomes
  // 0. An ordinary 0.5 gives 127.5, which rounds to 128.
  if (std::isnan(channel)) return 0;
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string HexColor(Color color) {
  // Holds '#', four two-digit bytes and the terminator: opaque red becomes #ff0000ff.
  std::array<char, 10> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x%02x", ColorByte(color.r), ColorByte(color.g),
                ColorByte(color.b), ColorByte(color.a));
  return text.data();
}

// Owns the file actions of one spawn.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::vector<std::string> NotifySendArguments(const Reminder& reminder) {
  std::vector<std::string> arguments = {
      std::string("--app-name=") + kAppName,
      std::string("--icon=") + ThemeIconName(reminder.icon),
      "--hint=string:sound-name:message-new-instant",
      std::string("--hint=string:x-snipnet-small-icon:") + ReminderIconName(reminder.icon),
      "--hint=string:x-snipnet-small-icon-color:" + HexColor(reminder.color),
      "--",  // the title and message are never read as options
      reminder.title.empty() ? std::string(kAppName) : reminder.title,
  };
  if (!reminder.message.empty()) arguments.push_back(reminder.message);
  return arguments;
}

bool DeliverReminder(const Reminder& reminder, const std::string& program) {
  std::vector<std::string> arguments = NotifySendArguments(reminder);
  std::vector<char*> argv;
  // The two extra places are for the program name in front and the null pointer that ends the
  // list.
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  // These pointers lead into the strings of `arguments`, so that vector must stay unchanged and
  // alive until the spawn call returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The command gets no input from the game's terminal.
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait before the child ends. Trying again on EINTR still collects
  // its status and leaves no zombie behind.
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) return false;
  }
  // A child killed by a signal has no exit status, so it counts as not delivered.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace snipnet
