#pragma once
// The lose screen's line about the game just lost on its way to the scores
// board: its place once the board answers ("#12 today", "#40 all time"), a
// calm word while it waits to be sent, the board's own line when it refused
// the game, and nothing while the board is off.
#include <string>

#include "platform/behaviour.h"
#include "platform/board_link.h"
#include "platform/ui.h"

namespace snipnet {

// The characters that fit across the lose screen's line.
inline constexpr size_t kRunLineWidth = 40;

// What the line says for `news`, in at most two lines; `today` in days since 1970-01-01 (UTC).
std::string RunNewsText(const RunNews& news, long today);
// "today", "on YYYY-MM-DD" or "all time" for a board's name.
std::string BoardWhen(const std::string& board, long today);

class RunRank : public Behaviour {
 public:
  Ref<Text> label;  // on the lose screen, so it is kept up to date while that shows

  void Update() override;
};

}  // namespace snipnet
