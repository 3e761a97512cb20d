/*
 * Fills the screen's ready-made rows from the board's latest reads. Open asks for a read; Update
 * compares the board's version and the status text with what was last shown, and calls LayOut only
 * when one differs. LayOut keeps the runs behind the shown lines, which WatchRow and
 * WatchYesterday later hand to the board. An empty status text is the signal that there are rows
 * to show.
 */
#include "scoreboard/board_screen.h"

#include <algorithm>

#include "keys/pref_keys.h"
#include "platform/engine.h"

namespace snipnet {
namespace {

bool TakesPart(const Engine& engine) { return engine.prefs().GetString(pref_keys::kBoardOn) == pref_keys::kOn; }

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get(); t && t->text != text) t->text = text;
}

}  // namespace

void BoardScreen::Open() {
  BoardLink& board = engine().app().board();
  if (board.available() && TakesPart(engine())) board.AskToRead();
  shownVersion_ = -1;
}

void BoardScreen::WatchRow(int row) {
  // A row beyond those shown, or one whose line has no run, is ignored.
  if (row >= 0 && row < int(runs_.size()) && !runs_[size_t(row)].empty())
    engine().app().board().AskToWatch(runs_[size_t(row)]);
}

void BoardScreen::WatchYesterday() {
  if (!yesterdayRun_.empty()) engine().app().board().AskToWatch(yesterdayRun_);
}

std::string BoardScreen::StatusText() const {
  const BoardLink& board = engine().app().board();
  if (!board.available()) return "The scores board is not available here";
  if (!TakesPart(engine())) return "Turn on the scores board in the settings\nto see today's best games";
  const BoardRead& today = board.today();
  switch (today.state) {
    case BoardRead::State::Unread:
    case BoardRead::State::Reading: return "Reading the board...";
    case BoardRead::State::Failed: return "The board could not be read:\n" + today.error;
    case BoardRead::State::Read: return today.lines.empty() ? "No games on today's board yet" : "";
  }
  return {};
}

void BoardScreen::Update() {
  const BoardLink& board = engine().app().board();
  std::string statusLine = StatusText();
  // The status text is compared too, because turning the board on or off in the settings changes
  // it even while the version stays the same.
  if (board.boardsVersion() == shownVersion_ && statusLine == shownStatus_) return;
  shownVersion_ = board.boardsVersion();
  shownStatus_ = std::move(statusLine);
  LayOut();
}

void BoardScreen::LayOut() {
  const BoardLink& board = engine().app().board();
  const bool showLines = shownStatus_.empty();
  SetText(status, shownStatus_);
  if (Text* s = status.get()) s->gameObject().SetActive(!shownStatus_.empty());

  const std::string me = engine().prefs().GetString(pref_keys::kBoardPlayer);
  const std::vector<BoardLine>& lines = board.today().lines;
  // While a status text shows, no rows do, even if lines remain from an earlier read.
  const size_t shown = showLines ? std::min(lines.size(), rows.size()) : 0;
  runs_.clear();
  ListScroller* s = scroller.get();
  if (s) s->items.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    GameObject* object = row.row.get();
    if (!object) continue;
    if (i >= shown) {
      object->SetActive(false);
      continue;
    }
    const BoardLine& line = lines[i];
    runs_.push_back(line.run);
    SetText(row.rank, std::to_string(line.rank));
    SetText(row.name, line.name);
    SetText(row.score, std::to_string(line.score));
    // With no stored id nothing is marked, not even a line whose player is empty.
    if (GameObject* mine = row.mine.get()) mine->SetActive(!me.empty() && line.player == me);
    if (s) s->items.push_back(object);
  }
  if (s) {
    // A board shorter than its frame starts at the frame's top, as a longer one does.
    const UiRect* frame = s->frame.get();
    // Row centres span (shown - 1) steps, and half a row sticks out at each end: 3 rows of height
    // 40, step 50 and padding 10 give 20 + 100 + 40 = 160. The zero case is apart because shown -
    // 1 would wrap round.
    const float rowsHeight = shown == 0 ? 0 : 2 * padding + float(shown - 1) * rowStep + rowHeight;
    s->rowStep = rowStep;
    s->contentHeight = std::max(rowsHeight, frame ? frame->size.y : 0.0f);
  }

  const BoardRead& before = board.yesterday();
  yesterdayRun_.clear();
  std::string line;
  // In any other state the line stays empty, which hides it below and leaves WatchYesterday
  // nothing to ask for.
  if (TakesPart(engine()) && before.state == BoardRead::State::Read) {
    if (before.lines.empty()) {
      line = "Yesterday: no games";
    } else {
      const BoardLine& best = before.lines.front();
      line = "Yesterday's best: " + best.name + "  " + std::to_string(best.score);
      yesterdayRun_ = best.run;
    }
  }
  SetText(yesterday, line);
  if (GameObject* shownLine = yesterdayLine.get()) shownLine->SetActive(!line.empty());
}

}  // namespace snipnet
