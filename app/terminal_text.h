#pragma once
// Stored text shown on a terminal: nothing in it may act as a terminal
// command (escape sequences, carriage returns, bells), and it stays on its line.
#include <string>

namespace snipnet {

// `text` with every control character (C0, DEL, and C1 as UTF-8), every byte
// that is not part of well-formed UTF-8, the backslash and the double quote
// written as escapes: \n, \t, \\, \", \xNN (bytes) or \u{NN} (C1 characters).
std::string EscapedForTerminal(const std::string& text);

}  // namespace snipnet
