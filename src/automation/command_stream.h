#pragma once
// The automation protocol over a byte stream: one command a line in, exactly
// one JSON answer a line out. This is the one place answers become text.
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace snipnet {

class AutomationSession;

// The answer as one line of JSON. Bytes that are not UTF-8 (a bad command
// echoed in an error, a damaged stored text) become U+FFFD, so writing an
// answer never fails.
std::string AnswerText(const nlohmann::json& answer);

// Answers every line of `in` on `out` until end of input or `quit`. A last
// line that ends without a newline was cut short: it is refused, not run.
void AnswerCommands(AutomationSession& session, std::istream& in, std::ostream& out);

}  // namespace snipnet
