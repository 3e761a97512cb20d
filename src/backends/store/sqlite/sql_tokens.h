#pragma once
// The tokens of an SQL text as SQLite reads them, for telling whether two
// table definitions say the same thing however they are spaced, cased,
// quoted or commented.
#include <string>
#include <string_view>
#include <vector>

namespace snipnet {

// Spaces and comments are dropped. A word (a keyword or a name, bare or
// quoted with "", `` or []) is "w" and its letters in lower case, as SQLite
// ignores their case; a string literal is "s" and its text exactly (quotes
// undoubled); anything else (a number, a blob, an operator) is "o" and its text.
std::vector<std::string> SqlTokens(std::string_view sql);

}  // namespace snipnet
