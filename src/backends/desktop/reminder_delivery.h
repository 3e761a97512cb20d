#pragma once
// Shows a due reminder as a desktop notification through the notify-send
// command (libnotify). The command runs from an argument vector, never
// through a shell, so a reminder's text cannot change what runs.
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace snipnet {

// The arguments after the program name: app name, an icon for the reminder's
// kind, hints carrying the kind, its colour and a sound, then "--" and the
// title ("Snipnet" when empty) and the message when there is one.
std::vector<std::string> NotifySendArguments(const Reminder& reminder);

// Runs `program` (searched on PATH when it has no slash) with those arguments
// and waits for it. True only when it exited with status 0.
bool DeliverReminder(const Reminder& reminder, const std::string& program = "notify-send");

}  // namespace snipnet
