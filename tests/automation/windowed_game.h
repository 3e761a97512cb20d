#pragma once
// The real program in a window, on the store of a player who has done the tutorial,
// with a game started from the menu's Play button.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/open_store.h"
#include "program_pipe.h"

namespace snipnet::testing {

// Empty when the program did not reach a game.
inline std::unique_ptr<ProgramPipe> StartWindowedGame(const std::string& storeName, int width, int height) {
  const std::string store = std::string(SNIPNET_TEST_TMP) + "/" + storeName;
  std::remove(store.c_str());
  {
    OpenedStore s = OpenStore(store, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
  }
  auto p = std::make_unique<ProgramPipe>(
      std::vector<std::string>{"--control", "--prefs", store, "--screen",
                               std::to_string(width) + "x" + std::to_string(height)},
      std::vector<std::string>{"ASAN_OPTIONS=detect_leaks=0"});
  // The splash's wait and the menu's fade, then Play.
  if (p->Ask("wait 3.6")["ok"] != true || p->Ask("press play")["ok"] != true) return nullptr;
  p->Ask("wait 0.5");
  return p;
}

}  // namespace snipnet::testing
