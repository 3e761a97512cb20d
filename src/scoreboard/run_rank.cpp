/*
 * Turns the board's news of a run into the label's text, worked out afresh at each Update and
 * written only when it differs.
 */
#include "scoreboard/run_rank.h"

#include "platform/engine.h"
#include "scoreboard/line_wrap.h"
#include "platform/wall_clock.h"

namespace snipnet {

std::string BoardWhen(const std::string& board, long today) {
  static const std::string kDaily = "daily/";
  // Searching back from position 0 matches at the very start only, so a name without this prefix
  // counts as all time.
  if (board.rfind(kDaily, 0) != 0) return "all time";
  const std::string day = board.substr(kDaily.size());
  // A place still showing when the UTC day changes goes from "today" to "on" and its date.
  return day == IsoDate(today) ? "today" : "on " + day;
}

std::string RunNewsText(const RunNews& news, long today) {
  switch (news.state) {
    case RunNews::State::None: return {};
    case RunNews::State::Sending: return "Sending to the board...";
    case RunNews::State::Queued:
      return news.error.empty() ? "Will be sent when online" : WrapWords(news.error, kRunLineWidth, 2);
    case RunNews::State::Placed: return "#" + std::to_string(news.rank) + " " + BoardWhen(news.board, today);
    case RunNews::State::Refused:
      return news.error.empty() ? "The board did not take this game" : WrapWords(news.error, kRunLineWidth, 2);
  }
  return {};
}

void RunRank::Update() {
  Text* text = label.get();
  if (!text) return;
  std::string line = RunNewsText(engine().app().board().run(), engine().app().Today());
  if (text->text != line) text->text = std::move(line);
}

}  // namespace snipnet
