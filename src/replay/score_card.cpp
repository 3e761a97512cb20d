#include "replay/score_card.h"

#include <optional>

#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"
#include "platform/wall_clock.h"
#include "replay/replay_player.h"

namespace snipnet {
namespace {
// The screens a finished game leaves up, which the card replaces.
constexpr const char* kPutAway[] = {"youlose", "pause", "prelose", "pauseBut", "moneyGame", "textScore", "viewer"};

// Hears the end the game reaches as it is played again.
class EndHeard final : public InputTap {
 public:
  std::optional<GameOutcome> outcome;
  void GameEnded(EngineHost&, const GameOutcome& o, const GameLoss&) override { outcome = o; }
};

void SetText(const EngineHost& engine, const char* name, const std::string& text) {
  if (GameObject* o = engine.FindByName(name))
    if (Text* t = o->Get<Text>()) t->text = text;
}
}  // namespace

ScoreCardText CardText(const Replay& replay, int score, bool daily) {
  return {std::to_string(score), (daily ? "Daily  " : "") + IsoDate(replay.date)};
}

int ShowScoreCard(EngineHost& engine, const Replay& replay, int gameScene, int dailyMode) {
  EndHeard end;
  engine.SetInputTap(&end);
  ReplayPlayer player(replay, gameScene);
  player.Begin(engine);
  while (player.Step(engine, FixedStepClock::kStep)) {
  }
  engine.SetInputTap(nullptr);
  // The card shows the score the game reached as it was played again, not the one the file claims.
  const int score = end.outcome ? end.outcome->score : 0;
  for (const char* name : kPutAway)
    if (GameObject* o = engine.FindByName(name)) o->SetActive(false);
  const ScoreCardText text = CardText(replay, score, replay.start.mode == dailyMode);
  SetText(engine, "cardScore", text.score);
  SetText(engine, "cardDate", text.date);
  if (GameObject* card = engine.FindByName("card")) card->SetActive(true);
  return score;
}

}  // namespace snipnet
