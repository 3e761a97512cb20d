#pragma once
// Text from outside (a content file, a command line) quoted in a message: its
// control characters are written as escapes, so the message stays one line and
// cannot steer the terminal it is printed on.
#include <string>
#include <string_view>

namespace snipnet {

// "\n" -> "\\n", "\t" -> "\\t", "\r" -> "\\r", any other byte below 0x20 and
// DEL -> "\\xNN"; everything else is kept as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace snipnet
