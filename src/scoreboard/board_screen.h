#pragma once
// The board screen: today's best games (the top 50, then the player's own
// place where it lies below them) in a list that scrolls, and yesterday's
// winner above it. Any line's game can be watched. The rows are made with
// the scene, as many as the layout gives, and filled from the board's news
// whenever it changes.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/list_scroller.h"
#include "platform/ui.h"

namespace snipnet {

class BoardScreen : public Behaviour {
 public:
  struct Row {
    Ref<GameObject> row;  // the row's button, hidden while unused
    Ref<Text> rank, name, score;
    Ref<GameObject> mine;  // marks the player's own lines
  };
  std::vector<Row> rows;
  Ref<ListScroller> scroller;
  float rowHeight = 0;  // layout units
  float rowStep = 0;    // from one row's centre to the next
  float padding = 0;    // above the first row and below the last
  Ref<Text> status;     // what there is instead of rows (reading, an error, none yet)
  Ref<GameObject> yesterdayLine;  // yesterday's winner's line, shown once yesterday's board is read
  Ref<Text> yesterday;            // its text

  // The screen opens: today's and yesterday's boards are read again, if the player takes part.
  void Open();
  // The game of a shown line, fetched and then watched.
  void WatchRow(int row);
  void WatchYesterday();

  void Update() override;

 private:
  void LayOut();
  std::string StatusText() const;

  long shownVersion_ = -1;
  std::string shownStatus_;
  std::vector<std::string> runs_;  // the run of each row shown
  std::string yesterdayRun_;
};

}  // namespace snipnet
