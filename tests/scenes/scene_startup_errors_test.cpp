// Content that cannot be used stops start-up with one message that names the
// file and the entry, whether a file is unreadable, malformed, or well-formed
// but not fitting the scene (an element the game needs is missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

#include "automation/session.h"
#include "backends/headless/headless_services.h"
#include "backends/store/sqlite/open_store.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the shipped content with one file edited.
fs::path EditedContent(const std::string& file, const std::function<std::string(std::string)>& edit) {
  // One folder per test and file: CTest runs the tests of this file side by side.
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path dir =
      fs::path(SNIPNET_TEST_TMP) / ("content-" + test + "-" + std::to_string(std::hash<std::string>{}(file)));
  fs::remove_all(dir);
  fs::copy(SNIPNET_CONTENT_DIR, dir, fs::copy_options::recursive);
  const std::string text = edit(ReadText(dir / file));
  std::ofstream(dir / file, std::ios::trunc) << text;
  return dir;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the shipped content no longer holds: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string StartUpError(const fs::path& contentDir) {
  EngineHost engine(MemoryServices());
  try {
    RegisterScenes(engine, contentDir.string());
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(ContentStartUp, TheShippedContentStarts) {
  EXPECT_EQ(StartUpError(SNIPNET_CONTENT_DIR), "");
}

TEST(ContentStartUp, BadContentGivesOneMessageNamingFileAndEntry) {
  struct Case {
    const char* file;
    std::function<std::string(std::string)> edit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"pictures.json", [](std::string t) { return t.substr(0, t.size() / 2); }, {"pictures.json", "not valid JSON"}},
      {"pictures.json", [](std::string t) { return Replace(t, "\"r\": 44}", "\"r\": -4}"); },
       {"pictures.json", "pictures.markerStart.shapes[0]", "sizes must be positive"}},
      {"sounds.json", [](std::string t) { return Replace(t, "\"cutSound\"", "\"snipSound\""); },
       {"sounds.json", "clips", "\"cutSound\" is missing"}},
      {"sounds.json", [](std::string t) { return Replace(t, "\"wave\": \"saw\"", "\"wave\": \"buzz\""); },
       {"sounds.json", "clips.errorEndGame.voices[0].wave", "expected sine"}},
      {"ui/canvas.json", [](std::string t) { return Replace(t, "\"hud.json\"", "\"huds.json\""); },
       {"huds.json", "cannot be read"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"name\": \"market\"", "\"name\": \"shop\""); },
       {"content/ui", "no element named \"market\"", "AspectRatio"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"call\": \"MenuButtons\"", "\"call\": \"MenuButton\""); },
       {"menu.json", "elements[0].children[0].children[", "no operation called \"MenuButton\""}},
      {"ui/hud.json", [](std::string t) { return Replace(t, "\"name\": \"moneyGame\"", "\"name\": \"wallet\""); },
       {"no element named \"moneyGame\"", "Menu"}},
      {"animations.json", [](std::string t) { return Replace(t, "\"target\": \"marketSlide\"", "\"target\": \"shopSlide\""); },
       {"animations.json", "controllers[0]", "\"shopSlide\""}},
      {"game.json", [](std::string t) { return Replace(t, "\"https://", "\"http://"); },
       {"game.json", "storePage", "https://"}},
      // Numbers that do not fit what is read.
      {"network.json", [](std::string t) { return Replace(t, "\"speedGraph\": 75", "\"speedGraph\": 1e309"); },
       {"network.json", "speedGraph", "number out of range"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"pos\": [0, -40]", "\"pos\": [0, -1e309]"); },
       {"menu.json", "elements[0].children[0].children[", ".pos[1]", "number out of range"}},
      {"network.json", [](std::string t) { return Replace(t, "[-0.8, 0.8, 0.0]", "[-0.8, 1e39, 0.0]"); },
       {"network.json", "nodes[0].position[1]", "float range"}},
      {"game.json", [](std::string t) { return Replace(t, "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 5e38"); },
       {"game.json", "cutLineWidth", "float range"}},
      {"background.json", [](std::string t) { return Replace(t, "\"fallSpeed\": 0.6", "\"fallSpeed\": 1e39"); },
       {"background.json", "fallSpeed", "float range"}},
      {"themes.json", [](std::string t) { return Replace(t, "\"price\": 0", "\"price\": 1e309"); },
       {"themes.json", "themes[0].price", "number out of range"}},
      // Unknown keys.
      {"network.json", [](std::string t) { return Replace(t, "\"probeWidth\": 0.1", "\"probeWidth\": 0.1, \"probeWdth\": 1"); },
       {"network.json", "probeWdth", "unknown setting"}},
      {"background.json", [](std::string t) { return Replace(t, "\"fallSpeed\": 0.6", "\"fallSpeed\": 0.6, \"fallSped\": 1"); },
       {"background.json", "fallSped", "unknown setting"}},
      {"themes.json", [](std::string t) { return Replace(t, "{\"name\": \"Night\",", "{\"name\": \"Night\", \"nmae\": 1,"); },
       {"themes.json", "themes[1].nmae", "unknown setting"}},
      {"sounds.json", [](std::string t) { return Replace(t, "\"coinCollectSound\": {", "\"coinColectSound\": {\"duration\": 0.1, \"voices\": [{\"wave\": \"noise\", \"duration\": 0.1}]}, \"coinCollectSound\": {"); },
       {"sounds.json", "clips.coinColectSound", "no effect"}},
      // Values out of their range.
      {"network.json", [](std::string t) { return Replace(t, "\"speedGraph\": 75", "\"speedGraph\": -75"); },
       {"network.json", "speedGraph", "0 or more"}},
      {"network.json", [](std::string t) { return Replace(t, "\"segments\": [[0, 2], [0, 3], [0, 1], [1, 3], [1, 2]]", "\"segments\": []"); },
       {"network.json", "segments", "non-empty"}},
      {"ui/canvas.json", [](std::string t) { return Replace(t, "191.9704", "1e-30"); },
       {"canvas.json", "layoutUnitsPerWorldUnit", "between 190 and 384"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"call\": \"MenuButtons\", \"id\": 2", "\"call\": \"MenuButtons\", \"id\": -1"); },
       {"menu.json", ".click.id", "MenuButtons has no button -1"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"call\": \"MenuButtons\", \"id\": 2", "\"call\": \"MenuButtons\", \"id\": 99"); },
       {"menu.json", ".click.id", "MenuButtons has no button 99"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"call\": \"MenuButtons\", \"id\": 2", "\"call\": \"MenuButtons\", \"id\": 4294967298"); },
       {"menu.json", ".click.id", "whole number out of range"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"radius\": 15, \"fill\": 0", "\"radius\": 15, \"fill\": 2"); },
       {"menu.json", ".fill", "between 0 and 1"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"radius\": 65", "\"radius\": -65"); },
       {"menu.json", ".radius", "must not be negative"}},
      {"animations.json", [](std::string t) { return Replace(t, "{\"name\": \"levelHunt\"", "{\"name\": \"menu\""); },
       {"animations.json", "controllers[1].name", "\"menu\" comes earlier"}},
      // Text after the document, a key given twice, a screen that names no file.
      {"network.json", [](std::string t) { return t + std::string("\0{\"speedGraph\": 1}", 18); },
       {"network.json", "NUL byte at byte"}},
      {"themes.json", [](std::string t) { return t + std::string(1, '\0') + "garbage"; },
       {"themes.json", "NUL byte at byte"}},
      {"pictures.json", [](std::string t) { return t + " {}"; }, {"pictures.json", "not valid JSON"}},
      {"background.json", [](std::string t) { return Replace(t, "\"fallSpeed\": 0.6", "\"fallSpeed\": 0.6, \"fallSpeed\": 9"); },
       {"background.json", "fallSpeed", "given twice"}},
      {"ui/menu.json", [](std::string t) { return Replace(t, "\"name\": \"market\"", "\"name\": \"market\", \"name\": \"shop\""); },
       {"menu.json", ".name", "given twice"}},
      {"ui/canvas.json", [](std::string t) { return Replace(t, "\"hud.json\"", "\"\""); },
       {"canvas.json", "screens[7]", "expected the name of a file in the same folder"}},
      {"ui/canvas.json", [](std::string t) { return Replace(t, "\"hud.json\"", "\"../game.json\""); },
       {"canvas.json", "screens[7]", "expected the name of a file in the same folder"}},
  };
  for (const Case& c : cases) {
    const std::string message = StartUpError(EditedContent(c.file, c.edit));
    ASSERT_FALSE(message.empty()) << c.file << " was accepted";
    for (const auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << c.file << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

// The page shows the splash as soon as its own content is in and reads the
// rest while it shows: the game scene, however early it is loaded, is built
// from the whole content, and bad content stops it with the message a full
// start-up gives.
std::string SplashFirstError(const fs::path& contentDir, bool& splashShown) {
  EngineHost engine(MemoryServices());
  SceneRegistration scenes(contentDir.string());
  splashShown = false;
  try {
    while (!scenes.SplashReady()) scenes.Step();
    scenes.RegisterSplashFirst(engine);
    engine.LoadScene(0);
    engine.Frame(0);
    splashShown = true;
    engine.LoadScene(1);  // before a single further step: the load reads what is left
    engine.Frame(0);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_NE(engine.FindByName("Market"), nullptr) << "the game scene is built";
  EXPECT_FALSE(scenes.Step()) << "nothing is left to read";
  return "";
}

TEST(ContentStartUp, SplashFirstThenTheRest) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    bool splashShown;
  };
  const Case cases[] = {
      {"ui/splash.json", "\"picture\": \"logo\"", "\"picture\": \"lgo\"", false},
      {"pictures.json", "\"r\": 44}", "\"r\": -4}", false},
      {"sounds.json", "\"cutSound\"", "\"snipSound\"", true},
      {"ui/menu.json", "\"name\": \"market\"", "\"name\": \"shop\"", true},
      {"game.json", "\"https://", "\"http://", true},
  };
  bool shown = false;
  EXPECT_EQ(SplashFirstError(SNIPNET_CONTENT_DIR, shown), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    const fs::path dir = EditedContent(c.file, [&](std::string t) { return Replace(t, c.from, c.to); });
    const std::string message = SplashFirstError(dir, shown);
    EXPECT_NE(message, "");
    EXPECT_EQ(message, StartUpError(dir));
    EXPECT_EQ(shown, c.splashShown);
  }
}

// One end of a number's range, tried on the shipped content with one edit.
struct RangeEnd {
  const char* file;
  const char* from;
  const char* to;
  std::vector<std::string> refusal;  // empty: accepted, and the game starts
};

void ExpectRangeEnd(const RangeEnd& c) {
  SCOPED_TRACE(std::string(c.file) + ": " + c.to);
  const fs::path dir = EditedContent(c.file, [&](std::string t) { return Replace(t, c.from, c.to); });
  const std::string message = StartUpError(dir);
  if (!c.refusal.empty()) {
    for (const auto& part : c.refusal) EXPECT_NE(message.find(part), std::string::npos) << message;
    return;
  }
  ASSERT_EQ(message, "");
  // Accepted means playable: the play control is on screen and takes the press.
  SessionOptions options;
  options.contentDir = dir.string();
  options.prefsPath = (dir / "prefs.sqlite3").string();
  {
    OpenedStore store = OpenStore(options.prefsPath, std::cerr);
    store.prefs->SetInt("version", 2);
    store.prefs->SetString("Teach", "false");  // straight to the menu
  }
  AutomationSession game(options);
  game.Command("wait 3");
  const nlohmann::json pressed = game.Command("press play");
  EXPECT_EQ(pressed["ok"], true) << pressed.dump();
  EXPECT_EQ(game.Command("wait 60")["ok"], true);
  const nlohmann::json state = game.Command("state");
  EXPECT_TRUE(state["game"]["inGame"].get<bool>()) << state["game"].dump();
  fs::remove_all(dir);
}

// Each range is what the game can play: nodes start inside the box, shapes
// fall out of the picture before too many pile up, the layout stays on the
// screen. Both ends of each range are tried.
TEST(ContentStartUp, RangesEndWherePlayEnds) {
  const RangeEnd cases[] = {
      {"network.json", "[-0.8, 0.8, 0.0]", "[-2.25, -5, 9]", {}},
      {"network.json", "[-0.8, 0.8, 0.0]", "[-2.26, 0.8, 0.0]", {"nodes[0].position[0]", "between -2.25 and 2.25"}},
      {"network.json", "[-0.8, 0.8, 0.0]", "[-0.8, 3.4e38, 0.0]", {"nodes[0].position[1]", "between -5 and 5"}},
      {"network.json", "[-0.8, 0.8, 0.0]", "[-0.8, 0.8, -9.01]", {"nodes[0].position[2]", "between -9 and 9"}},
      {"background.json", "\"fallSpeed\": 0.6", "\"fallSpeed\": 0.1", {}},
      {"background.json", "\"fallSpeed\": 0.6", "\"fallSpeed\": 0.09", {"fallSpeed", "between 0.1 and 100"}},
      {"background.json", "\"fallSpeed\": 0.6", "\"fallSpeed\": 100", {}},
      {"background.json", "\"fallSpeed\": 0.6", "\"fallSpeed\": 1e-30", {"fallSpeed", "between 0.1 and 100"}},
      {"background.json", "[1.0, 3.0]", "[1e-30, 1e-30]", {"randomSpawn", "0.05 <= smallest <= largest <= 60"}},
      {"background.json", "[1.0, 3.0]", "[0.11, 60]", {}},
      {"background.json", "[1.0, 3.0]", "[0.05, 0.05]", {"randomSpawn", "up to 414 shapes would be alive at once"}},
      {"background.json", "[0.4, 1.4]", "[0.4, 10]", {}},
      {"background.json", "[0.4, 1.4]", "[0.4, 10.5]", {"randomScale", "0 <= smallest <= largest <= 10"}},
      {"ui/canvas.json", "191.9704", "190", {}},
      {"ui/canvas.json", "191.9704", "384", {}},
      {"ui/canvas.json", "191.9704", "189.9", {"canvas.json", "layoutUnitsPerWorldUnit", "between 190 and 384"}},
      {"ui/canvas.json", "191.9704", "1", {"canvas.json", "layoutUnitsPerWorldUnit", "between 190 and 384"}},
      {"ui/canvas.json", "191.9704", "385", {"canvas.json", "layoutUnitsPerWorldUnit", "between 190 and 384"}},
  };
  for (const RangeEnd& c : cases) ExpectRangeEnd(c);
}

// A content file that is no regular file, or larger than the limit, is
// refused before anything is read from it: a FIFO with no writer would block
// start-up for ever, /dev/zero would read until memory runs out.
TEST(ContentStartUp, OnlyRegularFilesWithinTheLimitAreRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something in place of network.json
    std::string expected;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"a sparse 5 GB file", [](const fs::path& p) {
         std::ofstream(p).put('{');
         fs::resize_file(p, 5ull << 30);
       }, "larger than 4 MB"},
      {"nothing", [](const fs::path&) {}, "cannot be read: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = EditedContent("network.json", [](std::string t) { return t; });
    fs::remove(dir / "network.json");
    c.make(dir / "network.json");
    const std::string message = StartUpError(dir);
    EXPECT_NE(message.find("network.json: " + c.expected), std::string::npos) << message;
    fs::remove_all(dir);
  }
}

// Nesting and counts far beyond any real layout are refused with the same
// one line, before anything recursive or slow runs on them.
TEST(ContentStartUp, HugeOrDeepContentIsRefusedByItsLimits) {
  struct Case {
    const char* file;
    std::function<std::string(std::string)> edit;
    std::vector<std::string> expected;
  };
  const auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "{\"kind\": \"panel\", \"size\": [1, 1], \"children\": [";
      close += "]}";
    }
    return open + close;
  };
  const auto voices = [](int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + "{\"wave\": \"sine\", \"ratio\": 1, \"duration\": 1}";
    return "\"voices\": [" + list + ",";
  };
  const Case cases[] = {
      {"ui/menu.json", [&](std::string t) { return Replace(t, "\"elements\": [", "\"elements\": [" + nested(5000) + ","); },
       {"menu.json", "elements[0]", "nested more than 64 levels deep"}},
      {"ui/menu.json", [&](std::string t) { return Replace(t, "\"elements\": [", "\"elements\": [" + nested(30) + ","); },
       {"menu.json", "elements[0]", "elements nested more than 24 deep"}},
      {"sounds.json", [&](std::string t) { return Replace(t, "\"voices\": [", voices(200000)); },
       {"sounds.json", "larger than 4 MB"}},
      {"sounds.json", [&](std::string t) { return Replace(t, "\"voices\": [", voices(50000)); },
       {"sounds.json", "clips.cutSound.voices", "more than 1024 items"}},
      {"sounds.json", [&](std::string t) { return Replace(t, "\"voices\": [", voices(40)); },
       {"sounds.json", "clips.cutSound.voices", "more than 32 items"}},
  };
  for (const Case& c : cases) {
    const std::string message = StartUpError(EditedContent(c.file, c.edit));
    ASSERT_FALSE(message.empty()) << c.file << " was accepted";
    for (const auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << c.file << ": " << message.substr(0, 300);
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message.substr(0, 300);
  }
}

}  // namespace
}  // namespace snipnet
