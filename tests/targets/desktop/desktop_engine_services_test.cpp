/*
 * Builds an engine from a DesktopServicesChoice and checks that each choice arrives: the prepared
 * preferences, the fixed date and the store file.
 */
#include "targets/desktop/desktop_engine_services.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "platform/engine_host.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {

TEST(DesktopEngineServices, ThePreparedStateAndTheFixedDateReachTheGame) {
  DesktopServicesChoice choice;
  choice.prepare = [](PrefStore& prefs) { prefs.SetString("Teach", "false"); };
  choice.fixedDate = 20000;
  std::ostringstream errors;
  EngineHost engine(DesktopEngineServices(choice, errors));
  EXPECT_EQ(engine.prefs().GetString("Teach"), "false");
  EXPECT_EQ(engine.app().Today(), 20000);
  EXPECT_EQ(errors.str(), "");
}

TEST(DesktopEngineServices, TheStoreIsTheFileChosen) {
  const testing::ScratchFolder folder;
  DesktopServicesChoice choice;
  choice.storePath = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  {
    EngineHost first(DesktopEngineServices(choice, errors));
    // No date chosen: the clock's.
    EXPECT_NEAR(double(first.app().Today()), double(std::time(nullptr) / 86400), 1.0);
    first.prefs().SetInt("coins", 7);
  }
  // The first engine ended with its block, so the 7 read here must come from the file.
  EngineHost next(DesktopEngineServices(choice, errors));
  EXPECT_EQ(next.prefs().GetInt("coins"), 7);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace snipnet
