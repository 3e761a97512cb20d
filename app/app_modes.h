#pragma once
#include <string>

#include "options.h"

namespace snipnet {

int RunPlay(const Options& options);       // a window, real time
int RunControl(const Options& options);    // automation on stdin/stdout
int RunReminders(const Options& options);  // list or deliver pending reminders
int RunVerify(const Options& options);     // play a replay headless, print its result
int RunWatch(const Options& options, const std::string& content);  // a replay file in a window

}  // namespace snipnet
