#include "automation/command_stream.h"

#include <istream>
#include <ostream>
#include <streambuf>

#include "automation/session.h"

namespace snipnet {
namespace {

// No command comes near this; a longer line is answered without being kept.
constexpr size_t kMaxLineBytes = 64 * 1024;

struct Line {
  std::string text;     // at most kMaxLineBytes of it
  size_t bytes = 0;     // the whole line's length, without its newline
  bool ended = false;   // a newline closed it
};

// One line of `in`, keeping at most kMaxLineBytes of it, so that a line of any
// length costs no more memory than that. False at the end of input.
bool ReadLine(std::istream& in, Line& line) {
  line = {};
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return line.bytes > 0;
    if (c == '\n') {
      line.ended = true;
      return true;
    }
    if (line.bytes < kMaxLineBytes) line.text.push_back(static_cast<char>(c));
    ++line.bytes;
  }
}

nlohmann::json Refusal(const std::string& why) { return {{"ok", false}, {"error", why}}; }

}  // namespace

std::string AnswerText(const nlohmann::json& answer) {
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnswerCommands(AutomationSession& session, std::istream& in, std::ostream& out) {
  Line line;
  while (!session.quitRequested() && ReadLine(in, line)) {
    const nlohmann::json answer =
        !line.ended ? Refusal("the last line ends without a newline: not run")
        : line.bytes > kMaxLineBytes
            ? Refusal("the line is " + std::to_string(line.bytes) + " bytes long, more than " +
                      std::to_string(kMaxLineBytes) + ": not run")
            : session.Command(line.text);
    out << AnswerText(answer) << '\n' << std::flush;
  }
}

}  // namespace snipnet
