#include "automation/game_state.h"

#include "audio/music.h"
#include "automation/state_report.h"
#include "cutting/cut.h"
#include "game/menu.h"
#include "keys/pref_keys.h"
#include "onboarding/teach.h"
#include "platform/physics.h"
#include "playfield/coin.h"
#include "playfield/graph.h"
#include "playfield/lines.h"
#include "themes/data.h"
#include "themes/market.h"

namespace snipnet {
namespace {

nlohmann::json GameFields(const Menu& m) {
  return {{"count", m.count},
          {"countMoney", m.countMoney},
          {"inGame", m.InGame()},
          {"oneTimeGame", m.OneTimeGame()},
          {"oneTimeGame2", m.OneTimeGame2()},
          {"lockIsGame", m.LockIsGame()},
          {"forTeach", m.forTeach}};
}

// Lists the network as nodes, segments and coins, followed by the plain fields of Lines.
nlohmann::json NetworkFields(const Lines& l) {
  nlohmann::json nodes = nlohmann::json::array();
  for (const auto& ref : l.gameGraphs) {
    const GameObject* node = ref.get();
    // A reference whose object is gone yields null and is left out, so the node list can be
    // shorter than gameGraphs.
    if (!node) continue;
    const auto* graph = node->Get<Graph>();
    const auto* volume = node->Get<TriggerVolume>();
    // A node without a Graph is still listed, with id -1, and one without a trigger volume has
    // radius 0.
    nodes.push_back({{"id", graph ? graph->id : -1},
                     {"pos", ToJson(node->position())},
                     {"scale", ToJson(node->localScale())},
                     {"radius", volume ? volume->WorldRadius() : 0.0f}});
  }
  nlohmann::json segments = nlohmann::json::array();
  // The pairs are stored as float vectors; the cast writes them as whole numbers.
  for (const Vec2 pair : l.lineRendererIds) segments.push_back({int(pair.x), int(pair.y)});
  nlohmann::json coins = nlohmann::json::array();
  for (const auto& child : l.gameObject().children())
    if (child->Get<Coin>() && !child->destroyed()) coins.push_back(ToJson(child->position()));
  return {{"nodes", std::move(nodes)},
          {"segments", std::move(segments)},
          {"coins", std::move(coins)},
          {"speedGraph", l.speedGraph},
          {"isLife", l.isLife},
          {"allActivity", l.allActivity},
          {"idsAdd", l.idsAdd}};
}

// The cut width is the probe template's own x scale. Building the template's
// tree without adding it to the scene leaves the game untouched.
float ProbeWidth(const Engine& engine, const Cut& cut) {
  // Calling an empty std::function would throw and cost the whole state answer, so an unset
  // template reads as width 0.
  if (!cut.searchCut) return 0;
  const auto probe = cut.searchCut(const_cast<Engine&>(engine));
  return probe ? probe->localScale().x : 0.0f;
}

nlohmann::json CutFields(const Engine& engine, const Cut& c) {
  return {{"isGame", c.isGame},
          {"isTeaching", c.isTeaching},
          {"isActiveActivity", c.isActiveActivity},
          {"activity", c.activity},
          {"count", c.count},
          {"c", c.LayoutUnitsPerWorldUnit()},
          {"probeWidth", ProbeWidth(engine, c)}};
}

const char* RunStateName(RunNews::State s) {
  switch (s) {
    case RunNews::State::None: return "none";
    case RunNews::State::Sending: return "sending";
    case RunNews::State::Queued: return "queued";
    case RunNews::State::Placed: return "placed";
    case RunNews::State::Refused: return "refused";
  }
  return "none";
}

// The scores board as the game sees it: the switch, the player's name and
// public id, the runs waiting and the last game's way there. The board's
// lines are on the board screen's labels, and the player's secret key is
// never part of it.
nlohmann::json BoardFields(const Engine& engine) {
  const BoardLink& link = engine.app().board();
  const PrefStore& prefs = engine.prefs();
  const RunNews& news = link.run();
  nlohmann::json run = nlohmann::json::object();
  run["state"] = RunStateName(news.state);
  run["rank"] = news.rank;
  run["board"] = news.board;
  run["error"] = news.error;
  nlohmann::json board = nlohmann::json::object();
  board["available"] = link.available();
  board["on"] = prefs.GetString(pref_keys::kBoardOn) == pref_keys::kOn;
  board["name"] = prefs.GetString(pref_keys::kBoardName);
  board["player"] = prefs.GetString(pref_keys::kBoardPlayer);
  board["queued"] = link.queued();
  board["run"] = std::move(run);
  return board;
}

}  // namespace

void AddGameState(const Engine& engine, nlohmann::json& state) {
  const GameObject* canvas = engine.FindWithTag("Canvas");
  if (const Menu* m = canvas ? canvas->Get<Menu>() : nullptr) {
    state["game"] = GameFields(*m);
    state["hud"] = {{"minOffRenderGameUI", m->MinOffRenderGameUI()}, {"renderOffBool", m->RenderOffBool()}};
  }
  if (const GameObject* root = engine.FindWithTag("Graphs"))
    if (const Lines* l = root->Get<Lines>()) state["network"] = NetworkFields(*l);
  if (const Cut* c = canvas ? canvas->Get<Cut>() : nullptr) state["cut"] = CutFields(engine, *c);
  if (const Data* d = canvas ? canvas->Get<Data>() : nullptr) {
    state["colors"] = {{"background", ToJson(engine.camera().backgroundColor)},
                       {"graph", d->graph ? ToJson(d->graph->color) : nullptr},
                       {"line", d->line ? ToJson(d->line->color) : nullptr},
                       {"coin", d->coin ? ToJson(d->coin->color) : nullptr}};
    state["theme"] = {{"activeID", d->GetActiveID()}};
  }
  if (const Market* mk = engine.FindObjectOfType<Market>())
    state["market"] = {{"select", mk->select}, {"selectUnlock", mk->selectUnlock}, {"selectLock", mk->selectLock}};
  if (const Music* mu = engine.FindObjectOfType<Music>()) state["music"] = {{"activity", mu->activity}};
  if (const Teach* t = engine.FindObjectOfType<Teach>())
    state["teach"] = {{"step", t->GetStep()}, {"active", t->IsActive()}};
  state["board"] = BoardFields(engine);
}

}  // namespace snipnet
