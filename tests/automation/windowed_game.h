#pragma once
// The real program in a window, on the store of a player who has done the tutorial,
// with a game started from the menu's Play button, and screenshots of it read back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "backends/store/sqlite/open_store.h"
#include "program_pipe.h"

#include <stb_image.h>

namespace snipnet::testing {

// A screenshot of the window, as RGB rows from the top.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t i = 3 * (size_t(y) * size_t(w) + size_t(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// A PNG file as RGB rows; empty (0 x 0) when it cannot be read.
inline Shot ReadShot(const std::string& path) {
  Shot s;
  int n = 0;
  unsigned char* px = stbi_load(path.c_str(), &s.w, &s.h, &n, 3);
  if (px) s.rgb.assign(px, px + size_t(s.w) * size_t(s.h) * 3);
  stbi_image_free(px);
  return s;
}

// The window's current frame, saved in the test folder under `name` and read back.
inline Shot Take(ProgramPipe& p, const std::string& name) {
  const std::string path = std::string(SNIPNET_TEST_TMP) + "/" + name;
  const auto a = p.Ask("screenshot " + path);
  EXPECT_EQ(a["ok"], true) << a.dump();
  return ReadShot(path);
}

// Empty when the program did not reach a game. A theme other than the
// first is unlocked and chosen.
inline std::unique_ptr<ProgramPipe> StartWindowedGame(const std::string& storeName, int width, int height,
                                                      int theme = 0) {
  const std::string store = std::string(SNIPNET_TEST_TMP) + "/" + storeName;
  std::remove(store.c_str());
  {
    OpenedStore s = OpenStore(store, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
    if (theme > 0) {
      s.prefs->SetInt("ColorSelectTheme", theme);
      s.prefs->SetString("Lock" + std::to_string(theme - 1), "opened");
    }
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
