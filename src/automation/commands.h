#pragma once
// The automation commands, one row each: the session's dispatch, its
// refusals and the command list of --help all come from this table.
#include <span>

#include "automation/command_grammar.h"

namespace snipnet {

std::span<const CommandRow> AutomationCommands();

}  // namespace snipnet
