#include "automation/command_stream.h"

#include <istream>
#include <ostream>

#include "automation/session.h"

namespace snipnet {

std::string AnswerText(const nlohmann::json& answer) {
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnswerCommands(AutomationSession& session, std::istream& in, std::ostream& out) {
  std::string line;
  while (!session.quitRequested() && std::getline(in, line)) {
    const nlohmann::json answer =
        in.eof() ? nlohmann::json{{"ok", false}, {"error", "the last line ends without a newline: not run"}}
                 : session.Command(line);
    out << AnswerText(answer) << '\n' << std::flush;
  }
}

}  // namespace snipnet
