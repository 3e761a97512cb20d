// The scores board's part of the menus: the menu's button to the board
// screen and that screen's buttons, the settings' switch and name, and the
// game that ended handed to the board.
#include <exception>

#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "platform/engine.h"
#include "scoreboard/board_identity.h"
#include "scoreboard/board_screen.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
bool TakesPart(const Engine& engine) {
  return engine.app().board().available() && engine.prefs().GetString(kBoardOn) == kOn;
}
}  // namespace

void Menu::OpenBoard() {
  PlaySound(SoundId::Button);
  lockIsGame = true;
  SetFlag(menu, "isBoard", true);
  SetFlag(levelHunt, "isBoard", true);
  if (BoardScreen* screen = boardScreen.get()) screen->Open();
}

void Menu::BoardButtons(int id) {
  PlaySound(SoundId::Button);
  BoardScreen* screen = boardScreen.get();
  switch (id) {
    case 1:  // close
      lockIsGame = false;
      SetFlag(menu, "isBoard", false);
      SetFlag(levelHunt, "isBoard", false);
      return;
    case 2:  // read again
      if (screen) screen->Open();
      return;
    case 3:
      if (screen) screen->WatchYesterday();
      return;
    default:
      return;
  }
}

void Menu::WatchBoardLine(int row) {
  PlaySound(SoundId::Button);
  if (BoardScreen* screen = boardScreen.get()) screen->WatchRow(row);
}

void Menu::ToggleBoard() {
  PlaySound(SoundId::Button);
  PrefStore& prefs = engine().prefs();
  if (!engine().app().board().available()) return;  // the caption says so
  const bool on = prefs.GetString(kBoardOn) == kOn;
  if (!on) {
    // The first time the player takes part: who they are to the board, and a name to begin with.
    try {
      EnsureBoardIdentity(prefs);
      if (!IsClearName(prefs.GetString(kBoardName)))
        prefs.SetString(kBoardName, AnotherBoardName(boardNames, ""));
    } catch (const std::exception& e) {
      engine().app().ShowNotice(std::string("The scores board cannot be used:\n") + e.what());
      return;
    }
  }
  prefs.SetString(kBoardOn, on ? kOff : kOn);
  UpdateBoardSettings();
}

void Menu::NextBoardName() {
  PlaySound(SoundId::Button);
  PrefStore& prefs = engine().prefs();
  try {
    prefs.SetString(kBoardName, AnotherBoardName(boardNames, prefs.GetString(kBoardName)));
  } catch (const std::exception& e) {
    engine().app().ShowNotice(std::string("No other name can be made:\n") + e.what());
  }
  UpdateBoardSettings();
}

void Menu::UpdateBoardSettings() {
  const bool available = engine().app().board().available();
  const bool on = TakesPart(engine());
  SetLabel(boardSwitchCaption, !available ? "Scores board: not available" : on ? "Scores board: on" : "Scores board: off");
  Show(boardSwitchMark, on);
  Show(boardNameRow, on);
  SetLabel(boardNameCaption, engine().prefs().GetString(kBoardName));
  Show(boardButton, available);
}

void Menu::AskBoardToSend() {
  BoardLink& board = engine().app().board();
  if (TakesPart(engine()))
    board.AskToSend();
  else
    board.PostRun({});  // this game's lose screen shows no news of an earlier one
}

}  // namespace snipnet
