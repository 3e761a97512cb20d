// Money, records and counters near the int limit stay at the limit instead of
// wrapping round to a negative number, on a bare game controller.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "backends/headless/headless_services.h"
#include "game/menu.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

struct BareMenu {
  EngineHost engine{MemoryServices(), 3};
  Menu& menu = engine.AddRoot(engine.NewObject("canvas")).Add<Menu>();

  // The controller's start-up has made the store its own before a case fills it.
  BareMenu() { engine.Frame(0.02); }

  void RunReal(double seconds) {
    for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) engine.Frame(0.02);
  }
};

TEST(CounterLimits, SumsStopAtTheIntLimit) {
  struct Case {
    const char* name;
    std::function<void(BareMenu&)> prepare;
    std::function<void(BareMenu&)> act;
    std::function<void(BareMenu&)> check;
  } cases[] = {
      {"three coins onto almost the most money",
       [](BareMenu& f) {
         f.engine.prefs().SetInt("Money", INT_MAX - 1);
         f.engine.prefs().SetInt("AllMoney", INT_MAX - 1);
         f.menu.ReloadMoney();
       },
       [](BareMenu& f) {
         for (int i = 0; i < 3; ++i) f.menu.PlusMoney();
         f.RunReal(0.3);  // the batch is banked 0.1 s after its first coin
       },
       [](BareMenu& f) {
         EXPECT_EQ(f.menu.countMoney, INT_MAX);
         EXPECT_EQ(f.engine.prefs().GetInt("Money"), INT_MAX);
         EXPECT_EQ(f.engine.prefs().GetInt("AllMoney"), INT_MAX);
         EXPECT_EQ(f.engine.prefs().GetInt("MaxCutSimpleMoney"), 3);
       }},
      {"an advert reward onto the most money",
       [](BareMenu& f) {
         f.engine.prefs().SetInt("Money", INT_MAX);
         f.menu.ReloadMoney();
       },
       [](BareMenu& f) { f.menu.ResultRewardFinished(); },
       [](BareMenu& f) {
         EXPECT_EQ(f.menu.countMoney, INT_MAX);
         EXPECT_EQ(f.engine.prefs().GetInt("Money"), INT_MAX);
       }},
      {"a counted game onto the most games, a score onto the highest",
       [](BareMenu& f) {
         f.engine.prefs().SetInt("AllGames", INT_MAX);
         f.menu.count = INT_MAX - 2;
       },
       [](BareMenu& f) { f.menu.PlusCount(5); },
       [](BareMenu& f) {
         EXPECT_EQ(f.engine.prefs().GetInt("AllGames"), INT_MAX);
         EXPECT_EQ(f.menu.count, INT_MAX);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BareMenu f;
    c.prepare(f);
    c.act(f);
    c.check(f);
  }
}

}  // namespace
}  // namespace snipnet
