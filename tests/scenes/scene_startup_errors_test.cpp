// Content that cannot be used stops start-up with one message that names the
// file and the entry, whether a file is unreadable, malformed, or well-formed
// but not fitting the scene (an element the game needs is missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

#include "automation/session.h"
#include "automation/swipe_planner.h"
#include "backends/headless/headless_services.h"
#include "backends/store/sqlite/open_store.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

namespace fs = std::filesystem;

// Reads the file to its end, NUL bytes included. A file that cannot be opened gives an empty
// string, which Replace then reports as content that no longer holds the text it looks for.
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
  // The file's name is hashed because names such as "ui/menu.json" contain a slash and would
  // otherwise make a deeper folder. Cases of one test that edit the same file share a folder, so a
  // case must be done with it before the next begins. Works only while a test is running, since
  // the name is taken from the current one.
  const fs::path dir =
      fs::path(SNIPNET_TEST_TMP) / ("content-" + test + "-" + std::to_string(std::hash<std::string>{}(file)));
  // Clears what an earlier case or run left. Without it the copy would stop at the first file that
  // already exists, as no overwrite option is given.
  fs::remove_all(dir);
  fs::copy(SNIPNET_CONTENT_DIR, dir, fs::copy_options::recursive);
  const std::string text = edit(ReadText(dir / file));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anyone reads the folder. The string is written by its length, which lets the cases with
  // NUL bytes through whole.
  std::ofstream(dir / file, std::ios::trunc) << text;
  return dir;
}

// Replaces the first match and leaves the others. `from` is compared character by character,
// spaces and line breaks included, so reformatting a content file can break a case. Which entry is
// hit depends on the order in the file: "attack": 0.0005 stands in two voices of cutSound, and the
// edit lands in voices[0]. Text that is not found fails the test and comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the shipped content no longer holds: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Registers the scenes on a fresh engine with services held in memory and returns the refusal, or
// "" when the content is accepted. No scene is loaded here. Just std::runtime_error is turned into
// text: an exception of another kind, such as one straight from the JSON library, would escape and
// fail the test.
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
  // The ground for the edited cases: as the untouched content passes, a refusal there comes from
  // the edit.
  EXPECT_EQ(StartUpError(SNIPNET_CONTENT_DIR), "");
}

TEST(ContentStartUp, BadContentGivesOneMessageNamingFileAndEntry) {
  // One edit to one shipped file. The message has to contain each of the `expected` pieces, in any
  // order; they are pieces rather than whole messages so that the wording around them may change.
  struct Case {
    const char* file;
    std::function<std::string(std::string)> edit;
    std::vector<std::string> expected;
  };
  // The numbers aim at different checks. 1e309 is too large for a double, while 1e39 and 5e38 fit
  // a double but not a float, whose limit is about 3.4e38. The id 4294967298 is 2^32 + 2: cut to
  // 32 bits it would become 2, the very id it replaces, and pass unnoticed. The text appended
  // after a NUL is given its length, 18, because a plain C string would end at its first byte.
  const Case cases[] = {
      {"pictures.json", [](std::string t) { return t.substr(0, t.size() / 2); }, {"pictures.json", "not valid JSON"}},
      {"pictures.json", [](std::string t) { return Replace(t, "\"r\": 44}", "\"r\": -4}"); },
       {"pictures.json", "pictures.markerStart.shapes[0].r", "must lie between 0 and 100"}},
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
       {"network.json", "speedGraph", "must lie between 0 and 250"}},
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
       {"menu.json", ".radius", "must lie between 0 and 960"}},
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
    // Ends the test at the first edit that is accepted; the rows after it are not tried in that
    // run.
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
  // Kept in scope to the end, because the load of the game scene reads on from where the steps
  // stopped. The closing check that Step returns false looks at this same object.
  SceneRegistration scenes(contentDir.string());
  // Cleared first, so that an error while the splash's own content is read, or while the splash is
  // loaded, is reported as a splash that was not shown.
  splashShown = false;
  try {
    while (!scenes.SplashReady()) scenes.Step();
    scenes.RegisterSplashFirst(engine);
    engine.LoadScene(0);
    engine.Frame(0);
    // Set after both the load and its frame, as either may throw.
    splashShown = true;
    engine.LoadScene(1);  // before a single further step: the load reads what is left
    engine.Frame(0);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // Reached when nothing was thrown. The checks are made on the same engine, so an empty result
  // stands for a game scene that was really built, not just for content that was read.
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
    // Whether the fault lies behind the splash. The splash's layout and the pictures are read
    // before it shows, so errors there come first; the sounds, the menu and the game's settings
    // are read afterwards.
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
    // The lambda holds `c` by reference, which is fine because EditedContent calls it before
    // returning.
    const fs::path dir = EditedContent(c.file, [&](std::string t) { return Replace(t, c.from, c.to); });
    const std::string message = SplashFirstError(dir, shown);
    EXPECT_NE(message, "");
    // Both ways of starting read the same edited folder, so the texts can be compared whole
    // instead of by pieces.
    EXPECT_EQ(message, StartUpError(dir));
    EXPECT_EQ(shown, c.splashShown);
  }
}

// One end of a number's range, tried on the shipped content with one edit.
struct RangeEnd {
  const char* file;
  // The text to look for, of which the first match in the file is replaced. Where a key occurs
  // more than once, it carries enough of its surroundings to pick the entry meant.
  const char* from;
  const char* to;
  std::vector<std::string> refusal;  // empty: accepted, and the game starts
};

// Tries one end of a range. A value outside must be refused with the given pieces; a value on the
// edge must start and also give a game that can be played, so the accepted rows take a whole
// session each.
void ExpectRangeEnd(const RangeEnd& c) {
  SCOPED_TRACE(std::string(c.file) + ": " + c.to);
  const fs::path dir = EditedContent(c.file, [&](std::string t) { return Replace(t, c.from, c.to); });
  const std::string message = StartUpError(dir);
  // A bad value that was accepted fails here too, as the empty message contains none of the
  // pieces.
  if (!c.refusal.empty()) {
    for (const auto& part : c.refusal) EXPECT_NE(message.find(part), std::string::npos) << message;
    return;
  }
  // Leaves this function but not the loop that calls it, so the remaining rows are still tried.
  ASSERT_EQ(message, "");
  // Accepted means playable: the play control is on screen and takes the
  // press, a swipe across a segment clear of the nodes cuts it, and the game
  // goes on.
  SessionOptions options;
  options.contentDir = dir.string();
  // A real file, not one in memory, because it is written by one store and then opened by the
  // session. It lies in the edited copy and is removed along with it.
  options.prefsPath = (dir / "prefs.sqlite3").string();
  {
    // The braces close this store before the session opens the same file, so the settings are on
    // disk by then and two connections do not compete for it.
    OpenedStore store = OpenStore(options.prefsPath, std::cerr);
    store.prefs->SetInt("version", 2);
    store.prefs->SetString("Teach", "false");  // straight to the menu
  }
  AutomationSession game(options);
  // A second more than the splash needs before it hands over to the game scene.
  game.Command("wait 3");
  const nlohmann::json pressed = game.Command("press play");
  EXPECT_EQ(pressed["ok"], true) << pressed.dump();
  std::optional<testing::Swipe> cut;
  // The network may offer no clear segment at first, so the plan is tried again as the nodes move,
  // up to 50 times: 0.5 s and then 49 waits of 0.2 s, a little over 10 s of play in all. `cut`
  // stays empty until a swipe is found, and finding one ends the loop.
  for (int tries = 0; tries < 50 && !cut; ++tries) {
    game.Command(tries == 0 ? "wait 0.5" : "wait 0.2");  // the first: the menu's fade into the game
    // Read after the wait, so that the plan is made from where the nodes are now.
    const nlohmann::json network = game.Command("state")["network"];
    cut = testing::SwipePlanner(network, options.width, options.height).AcrossSegment(0.3f);
  }
  ASSERT_TRUE(cut) << "no segment could be cut clear of the nodes";
  // Sent with no wait between the plan and the swipe. Time passing here would let the nodes move,
  // and the swipe could then miss the segment or run through a node.
  EXPECT_EQ(game.Command(cut->Command())["ok"], true);
  EXPECT_EQ(game.Command("wait 60")["ok"], true);
  const nlohmann::json state = game.Command("state");
  // After a minute of play the game must still be running, which shows that the cut did not end it
  // and that the edited value does not wreck it later.
  EXPECT_TRUE(state["game"]["inGame"].get<bool>()) << state["game"].dump();
  EXPECT_GE(state["game"]["count"].get<int>(), 1) << "the swipe cut nothing";
  fs::remove_all(dir);
}

// Each range is what the game can play: nodes start inside the box, shapes
// fall out of the picture before too many pile up, the layout stays on the
// screen. Both ends of each range are tried.
TEST(ContentStartUp, RangesEndWherePlayEnds) {
  // Where both ends are accepted, the refused values sit just outside, as with -2.25 and -2.26.
  // The value 3.4e38 still fits a float, so it gets past the float check and has to be caught by
  // the range. A spawn time of [0.05, 0.05] keeps to the order rule and is refused for another
  // reason, the number of shapes alive at once.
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

// Sizes from about a quarter to three times the shipped ones, a node or coin
// no wider than a quarter of the narrowest screen; drift from still to
// crossing the screen in 2 s; the cut line drawn like the segments it cuts.
TEST(ContentStartUp, PlayfieldSizesAndSpeedsEndWherePlayEnds) {
  // Spans five settings as they stand in the shipped file, line breaks and indents included, so
  // that one edit moves them to their lowest or highest values together. The five must stay
  // neighbours, in this order, for the match to succeed.
  const char* sizes = "\"nodeSize\": 0.4,\n  \"segmentWidth\": 0.05,\n  \"segmentVolumeRadius\": 0.05,\n"
                      "  \"coinSize\": 0.45,\n  \"probeWidth\": 0.1";
  // Runs on from the common speed to the end of the first node, so both are changed in one edit.
  // The other nodes of the list follow untouched.
  const char* speeds = "\"speedGraph\": 75,\n  \"nodes\": [\n    {\"position\": [-0.8, 0.8, 0.0], \"speed\": 75}";
  // The accepted rows set the sizes together, which also tries them against each other; the
  // refused rows change one setting, so the message has to name that one. The upper size of 1.125
  // is a quarter of a screen 4.5 world units wide, the same width that puts the nodes' limit at
  // 2.25 on either side of the centre.
  const RangeEnd cases[] = {
      {"network.json", sizes, "\"nodeSize\": 0.1, \"segmentWidth\": 0.01, \"segmentVolumeRadius\": 0.01, "
                              "\"coinSize\": 0.1, \"probeWidth\": 0.025", {}},
      {"network.json", sizes, "\"nodeSize\": 1.125, \"segmentWidth\": 0.15, \"segmentVolumeRadius\": 0.15, "
                              "\"coinSize\": 1.125, \"probeWidth\": 0.3", {}},
      {"network.json", "\"nodeSize\": 0.4", "\"nodeSize\": 0.09", {"nodeSize", "between 0.1 and 1.125"}},
      {"network.json", "\"nodeSize\": 0.4", "\"nodeSize\": 1.13", {"nodeSize", "between 0.1 and 1.125"}},
      {"network.json", "\"nodeSize\": 0.4", "\"nodeSize\": 3.4e38", {"nodeSize", "between 0.1 and 1.125"}},
      {"network.json", "\"segmentWidth\": 0.05", "\"segmentWidth\": 0.009", {"segmentWidth", "between 0.01 and 0.15"}},
      {"network.json", "\"segmentWidth\": 0.05", "\"segmentWidth\": 0.151", {"segmentWidth", "between 0.01 and 0.15"}},
      {"network.json", "\"segmentVolumeRadius\": 0.05", "\"segmentVolumeRadius\": 0.009",
       {"segmentVolumeRadius", "between 0.01 and 0.15"}},
      {"network.json", "\"segmentVolumeRadius\": 0.05", "\"segmentVolumeRadius\": 0.151",
       {"segmentVolumeRadius", "between 0.01 and 0.15"}},
      {"network.json", "\"coinSize\": 0.45", "\"coinSize\": 0.09", {"coinSize", "between 0.1 and 1.125"}},
      {"network.json", "\"coinSize\": 0.45", "\"coinSize\": 4.3e9", {"coinSize", "between 0.1 and 1.125"}},
      {"network.json", "\"probeWidth\": 0.1", "\"probeWidth\": 0.024", {"probeWidth", "between 0.025 and 0.3"}},
      {"network.json", "\"probeWidth\": 0.1", "\"probeWidth\": 0.31", {"probeWidth", "between 0.025 and 0.3"}},
      {"network.json", "\"probeWidth\": 0.1", "\"probeWidth\": 3.4e38", {"probeWidth", "between 0.025 and 0.3"}},
      {"network.json", speeds, "\"speedGraph\": 0, \"nodes\": [{\"position\": [-0.8, 0.8, 0.0], \"speed\": 0}", {}},
      {"network.json", speeds, "\"speedGraph\": 250, \"nodes\": [{\"position\": [-0.8, 0.8, 0.0], \"speed\": 250}", {}},
      {"network.json", "\"speedGraph\": 75", "\"speedGraph\": 250.5", {"speedGraph", "between 0 and 250"}},
      {"network.json", "\"speed\": 75}", "\"speed\": -0.1}", {"nodes[0].speed", "between 0 and 250"}},
      {"network.json", "\"speed\": 75}", "\"speed\": 250.5}", {"nodes[0].speed", "between 0 and 250"}},
      {"network.json", "\"speed\": 75}", "\"speed\": 3.4e38}", {"nodes[0].speed", "between 0 and 250"}},
      {"game.json", "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 0.01", {}},
      {"game.json", "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 0.15", {}},
      {"game.json", "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 0.0099", {"cutLineWidth", "between 0.01 and 0.15"}},
      {"game.json", "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 0.151", {"cutLineWidth", "between 0.01 and 0.15"}},
      {"game.json", "\"cutLineWidth\": 0.05", "\"cutLineWidth\": 2.1e9", {"cutLineWidth", "between 0.01 and 0.15"}},
  };
  for (const RangeEnd& c : cases) ExpectRangeEnd(c);
}

// Layout units: places and sizes within five screen heights (1920 each),
// text from 8 to a third of the screen's height, corners no rounder than
// half of it; the sliders' volumes 0 to 1; the market's cells up to a screen
// and their gaps a tenth of one; tweens up to 2 s; prices within a few
// hundred hours of play.
TEST(ContentStartUp, LayoutNumbersEndWherePlayEnds) {
  // The title has no radius of its own, so the accepted rows can add one at the end. A second
  // radius in the same element would be refused as a key given twice.
  const char* title = "\"pos\": [0, 285], \"size\": [1000, 130], \"text\": \"Snipnet\", \"fontSize\": 112";
  // The first slider of the settings names neither min nor max; the rows put them in before its
  // position.
  const char* slider = "\"kind\": \"slider\", \"pos\": [480, 0]";
  const char* list = "\"columns\": 2, \"cell\": [494, 240], \"spacing\": [12, 12], \"padding\": 6";
  // The name is part of the match, which ties the edit to controllers[0] whatever the other
  // controllers use as their tween.
  const char* tween = "{\"name\": \"menu\", \"tween\": 0.35";
  // The limits follow from a screen 1920 units high: places and sizes end at 5 x 1920 = 9600, text
  // at 1920 / 3 = 640 and corners at 1920 / 2 = 960. The lowest row gives the title no size at
  // all, and the game must still start and be playable.
  const RangeEnd cases[] = {
      {"ui/menu.json", title, "\"pos\": [-9600, -9600], \"size\": [0, 0], \"text\": \"Snipnet\", \"fontSize\": 8, "
                              "\"radius\": 0", {}},
      {"ui/menu.json", title, "\"pos\": [9600, 9600], \"size\": [9600, 9600], \"text\": \"Snipnet\", \"fontSize\": 640, "
                              "\"radius\": 960", {}},
      {"ui/menu.json", "\"pos\": [0, 285]", "\"pos\": [-9601, 285]", {"menu.json", ".pos[0]", "between -9600 and 9600"}},
      {"ui/menu.json", "\"pos\": [0, 285]", "\"pos\": [0, 9601]", {"menu.json", ".pos[1]", "between -9600 and 9600"}},
      {"ui/menu.json", "\"size\": [1000, 130]", "\"size\": [-1, 130]", {"menu.json", ".size[0]", "between 0 and 9600"}},
      {"ui/menu.json", "\"size\": [1000, 130]", "\"size\": [1000, 9601]", {"menu.json", ".size[1]", "between 0 and 9600"}},
      {"ui/menu.json", "\"size\": [1000, 130]", "\"size\": [4.3e9, 130]", {"menu.json", ".size[0]", "between 0 and 9600"}},
      {"ui/menu.json", "\"fontSize\": 112", "\"fontSize\": 7.9", {"menu.json", ".fontSize", "between 8 and 640"}},
      {"ui/menu.json", "\"fontSize\": 112", "\"fontSize\": 641", {"menu.json", ".fontSize", "between 8 and 640"}},
      {"ui/menu.json", "\"fontSize\": 112", "\"fontSize\": 1e30", {"menu.json", ".fontSize", "between 8 and 640"}},
      {"ui/menu.json", "\"radius\": 65", "\"radius\": -0.1", {"menu.json", ".radius", "between 0 and 960"}},
      {"ui/menu.json", "\"radius\": 65", "\"radius\": 960.5", {"menu.json", ".radius", "between 0 and 960"}},
      {"ui/settings.json", slider, "\"kind\": \"slider\", \"min\": 0, \"max\": 1, \"pos\": [480, 0]", {}},
      {"ui/settings.json", slider, "\"kind\": \"slider\", \"min\": -0.01, \"pos\": [480, 0]",
       {"settings.json", ".min", "between 0 and 1"}},
      {"ui/settings.json", slider, "\"kind\": \"slider\", \"max\": 1.01, \"pos\": [480, 0]",
       {"settings.json", ".max", "between 0 and 1"}},
      {"ui/settings.json", slider, "\"kind\": \"slider\", \"max\": 2.1e9, \"pos\": [480, 0]",
       {"settings.json", ".max", "between 0 and 1"}},
      {"ui/market.json", list, "\"columns\": 1, \"cell\": [20, 20], \"spacing\": [0, 0], \"padding\": 0", {}},
      {"ui/market.json", list, "\"columns\": 8, \"cell\": [1920, 1920], \"spacing\": [200, 200], \"padding\": 200", {}},
      {"ui/market.json", "\"columns\": 2", "\"columns\": 0", {"themeList.columns", "must be 1 to 8"}},
      {"ui/market.json", "\"columns\": 2", "\"columns\": 9", {"themeList.columns", "must be 1 to 8"}},
      {"ui/market.json", "\"cell\": [494, 240]", "\"cell\": [19.9, 240]", {"themeList.cell[0]", "between 20 and 1920"}},
      {"ui/market.json", "\"cell\": [494, 240]", "\"cell\": [494, 1921]", {"themeList.cell[1]", "between 20 and 1920"}},
      {"ui/market.json", "\"spacing\": [12, 12]", "\"spacing\": [-1, 12]", {"themeList.spacing[0]", "between 0 and 200"}},
      {"ui/market.json", "\"spacing\": [12, 12]", "\"spacing\": [12, 201]", {"themeList.spacing[1]", "between 0 and 200"}},
      {"ui/market.json", "\"padding\": 6", "\"padding\": -1", {"themeList.padding", "between 0 and 200"}},
      {"ui/market.json", "\"padding\": 6", "\"padding\": 201", {"themeList.padding", "between 0 and 200"}},
      {"animations.json", tween, "{\"name\": \"menu\", \"tween\": 0", {}},
      {"animations.json", tween, "{\"name\": \"menu\", \"tween\": 2", {}},
      {"animations.json", tween, "{\"name\": \"menu\", \"tween\": -0.01", {"controllers[0].tween", "between 0 and 2"}},
      {"animations.json", tween, "{\"name\": \"menu\", \"tween\": 2.01", {"controllers[0].tween", "between 0 and 2"}},
      {"animations.json", "\"pos\": [-1080, 0]", "\"pos\": [-9600, 9600]", {}},
      {"animations.json", "\"pos\": [-1080, 0]", "\"pos\": [9600, -9600]", {}},
      {"animations.json", "\"pos\": [-1080, 0]", "\"pos\": [-9601, 0]",
       {"controllers[0].states[0].poses[0].pos[0]", "between -9600 and 9600"}},
      {"themes.json", "\"price\": 1200", "\"price\": 100000", {}},
      {"themes.json", "\"price\": 1200", "\"price\": 100001", {"themes[8].price", "at most 100000"}},
  };
  for (const RangeEnd& c : cases) ExpectRangeEnd(c);
}

// Clips up to 10 s; pitches heard, 20 Hz to 20 kHz, or in a note set's voices
// from three octaves below the note to four above (the filter's to six); a
// voice's share of the clip up to four times the default; the 24 notes of a
// set below 20 kHz.
TEST(ContentStartUp, SoundRecipesEndWherePlayEnds) {
  // Belongs to cutSound, the first clip in the file, as the refusals below show by naming it.
  const char* clip = "\"duration\": 0.16, \"peak\": 0.8, \"fadeIn\": 0.001, \"fadeOut\": 0.02";
  // The whole of voices[1] of cutSound. It has no filter, start or vibrato, so the accepted rows
  // can write those in without giving a key twice.
  const char* voice =
      "{\"wave\": \"sine\", \"freq\": 2600, \"freqEnd\": 1300, \"duration\": 0.04, \"attack\": 0.0005, \"decay\": 0.01, "
      "\"gain\": 0.45}";
  // In a note set the pitch is a ratio to the note, not a frequency. Three octaves down is 1/8 =
  // 0.125, four up is 16, and the filter's six up is 64.
  const char* noteVoice =
      "{\"wave\": \"triangle\", \"ratio\": 1, \"duration\": 0.95, \"attack\": 0.004, \"release\": 0.2, \"decay\": 0.3}";
  const char* noteSet = "\"basePitch\": 261.63, \"semitones\": 1";
  // The punctuation in some searches matters. "cutoff": 3} keeps its brace because "cutoff": 3
  // alone would match the 3500 of cutSound first, and "duration": 0.04, keeps its comma so that it
  // cannot match the start of a longer number. The top note lies 23 steps above the base: with one
  // semitone each that is a factor of about 3.7755, so 5297 ends at 19998.8 and passes, while 5298
  // ends at 20002.6 and is refused.
  const RangeEnd cases[] = {
      {"sounds.json", clip, "\"duration\": 0.001, \"peak\": 0.01, \"fadeIn\": 0, \"fadeOut\": 0", {}},
      {"sounds.json", clip, "\"duration\": 10, \"peak\": 1, \"fadeIn\": 10, \"fadeOut\": 10", {}},
      {"sounds.json", "\"duration\": 0.16", "\"duration\": 0.0009", {"clips.cutSound.duration", "between 0.001 and 10"}},
      {"sounds.json", "\"duration\": 0.16", "\"duration\": 10.01", {"clips.cutSound.duration", "between 0.001 and 10"}},
      {"sounds.json", "\"peak\": 0.8", "\"peak\": 0.009", {"clips.cutSound.peak", "between 0.01 and 1"}},
      {"sounds.json", "\"peak\": 0.8", "\"peak\": 1.01", {"clips.cutSound.peak", "between 0.01 and 1"}},
      {"sounds.json", "\"fadeIn\": 0.001", "\"fadeIn\": -0.001", {"clips.cutSound.fadeIn", "between 0 and 10"}},
      {"sounds.json", "\"fadeIn\": 0.001", "\"fadeIn\": 10.01", {"clips.cutSound.fadeIn", "between 0 and 10"}},
      {"sounds.json", "\"fadeOut\": 0.02", "\"fadeOut\": -0.001", {"clips.cutSound.fadeOut", "between 0 and 10"}},
      {"sounds.json", "\"fadeOut\": 0.02", "\"fadeOut\": 10.01", {"clips.cutSound.fadeOut", "between 0 and 10"}},
      {"sounds.json", voice,
       "{\"wave\": \"sine\", \"freq\": 20, \"freqEnd\": 0, \"start\": 0, \"duration\": 0.001, \"attack\": 0, "
       "\"release\": 0, \"decay\": 0, \"gain\": 0, \"vibratoRate\": 0, \"vibratoDepth\": 0, \"filter\": \"lowpass\", "
       "\"cutoff\": 20, \"q\": 0.1}", {}},
      {"sounds.json", voice,
       "{\"wave\": \"sine\", \"freq\": 20000, \"freqEnd\": 20000, \"start\": 10, \"duration\": 10, \"attack\": 10, "
       "\"release\": 10, \"decay\": 10, \"gain\": 4, \"vibratoRate\": 50, \"vibratoDepth\": 0.5, \"filter\": \"lowpass\", "
       "\"cutoff\": 20000, \"q\": 20}", {}},
      {"sounds.json", "\"freq\": 2600", "\"freq\": 19.9", {"clips.cutSound.voices[1].freq", "between 20 and 20000"}},
      {"sounds.json", "\"freq\": 2600", "\"freq\": 20001", {"clips.cutSound.voices[1].freq", "between 20 and 20000"}},
      {"sounds.json", "\"freqEnd\": 1300", "\"freqEnd\": -1", {"clips.cutSound.voices[1].freqEnd", "between 0 and 20000"}},
      {"sounds.json", "\"freqEnd\": 1300", "\"freqEnd\": 20001", {"clips.cutSound.voices[1].freqEnd", "between 0 and 20000"}},
      {"sounds.json", "\"duration\": 0.04,", "\"duration\": 0.0009,", {"clips.cutSound.voices[1].duration", "between 0.001 and 10"}},
      {"sounds.json", "\"duration\": 0.04,", "\"duration\": 10.01,", {"clips.cutSound.voices[1].duration", "between 0.001 and 10"}},
      {"sounds.json", "\"start\": 0.045", "\"start\": -0.01", {"clips.cutSound.voices[2].start", "between 0 and 10"}},
      {"sounds.json", "\"start\": 0.045", "\"start\": 10.01", {"clips.cutSound.voices[2].start", "between 0 and 10"}},
      {"sounds.json", "\"gain\": 0.45", "\"gain\": -0.01", {"clips.cutSound.voices[1].gain", "between 0 and 4"}},
      {"sounds.json", "\"gain\": 0.45", "\"gain\": 4.01", {"clips.cutSound.voices[1].gain", "between 0 and 4"}},
      {"sounds.json", "\"gain\": 0.45", "\"gain\": 2.1e9", {"clips.cutSound.voices[1].gain", "between 0 and 4"}},
      {"sounds.json", "\"attack\": 0.0005", "\"attack\": -0.001", {"clips.cutSound.voices[0].attack", "between 0 and 10"}},
      {"sounds.json", "\"attack\": 0.0005", "\"attack\": 10.01", {"clips.cutSound.voices[0].attack", "between 0 and 10"}},
      {"sounds.json", "\"decay\": 0.008", "\"decay\": -0.001", {"clips.cutSound.voices[0].decay", "between 0 and 10"}},
      {"sounds.json", "\"decay\": 0.008", "\"decay\": 10.01", {"clips.cutSound.voices[0].decay", "between 0 and 10"}},
      {"sounds.json", "\"release\": 0.18", "\"release\": -0.01", {"clips.errorEndGame.voices[0].release", "between 0 and 10"}},
      {"sounds.json", "\"release\": 0.18", "\"release\": 10.01", {"clips.errorEndGame.voices[0].release", "between 0 and 10"}},
      {"sounds.json", "\"vibratoRate\": 11", "\"vibratoRate\": -1", {".vibratoRate", "between 0 and 50"}},
      {"sounds.json", "\"vibratoRate\": 11", "\"vibratoRate\": 50.1", {".vibratoRate", "between 0 and 50"}},
      {"sounds.json", "\"vibratoDepth\": 0.02", "\"vibratoDepth\": -0.01", {".vibratoDepth", "between 0 and 0.5"}},
      {"sounds.json", "\"vibratoDepth\": 0.02", "\"vibratoDepth\": 0.51", {".vibratoDepth", "between 0 and 0.5"}},
      {"sounds.json", "\"cutoff\": 3500", "\"cutoff\": 19.9", {"clips.cutSound.voices[0].cutoff", "between 20 and 20000"}},
      {"sounds.json", "\"cutoff\": 3500", "\"cutoff\": 20001", {"clips.cutSound.voices[0].cutoff", "between 20 and 20000"}},
      {"sounds.json", "\"q\": 0.9", "\"q\": 0.09", {"clips.cutSound.voices[0].q", "between 0.1 and 20"}},
      {"sounds.json", "\"q\": 0.9", "\"q\": 20.1", {"clips.cutSound.voices[0].q", "between 0.1 and 20"}},
      {"sounds.json", noteVoice,
       "{\"wave\": \"triangle\", \"ratio\": 0.125, \"ratioEnd\": 0, \"duration\": 0.95, \"filter\": \"lowpass\", "
       "\"cutoff\": 0.125}", {}},
      {"sounds.json", noteVoice,
       "{\"wave\": \"triangle\", \"ratio\": 16, \"ratioEnd\": 16, \"duration\": 0.95, \"filter\": \"lowpass\", "
       "\"cutoff\": 64}", {}},
      {"sounds.json", "\"ratio\": 1, \"duration\": 0.95", "\"ratio\": 0.12, \"duration\": 0.95",
       {"noteSets.notes.clip.voices[0].ratio", "between 0.125 and 16"}},
      {"sounds.json", "\"ratio\": 1, \"duration\": 0.95", "\"ratio\": 16.1, \"duration\": 0.95",
       {"noteSets.notes.clip.voices[0].ratio", "between 0.125 and 16"}},
      {"sounds.json", "\"ratio\": 1, \"duration\": 0.95", "\"ratio\": 1, \"ratioEnd\": 16.1, \"duration\": 0.95",
       {"noteSets.notes.clip.voices[0].ratioEnd", "between 0 and 16"}},
      {"sounds.json", "\"cutoff\": 3}", "\"cutoff\": 0.12}", {"noteSets.notesBackground.clip.voices[2].cutoff", "between 0.125 and 64"}},
      {"sounds.json", "\"cutoff\": 3}", "\"cutoff\": 64.1}", {"noteSets.notesBackground.clip.voices[2].cutoff", "between 0.125 and 64"}},
      {"sounds.json", noteSet, "\"basePitch\": 20, \"semitones\": 0.1", {}},
      {"sounds.json", noteSet, "\"basePitch\": 20, \"semitones\": 4", {}},
      {"sounds.json", noteSet, "\"basePitch\": 5297, \"semitones\": 1", {}},
      {"sounds.json", noteSet, "\"basePitch\": 5298, \"semitones\": 1",
       {"noteSets.notes", "the highest of 24 notes would be 2000", "above 20000"}},
      {"sounds.json", noteSet, "\"basePitch\": 19.9, \"semitones\": 1", {"noteSets.notes.basePitch", "between 20 and 20000"}},
      {"sounds.json", noteSet, "\"basePitch\": 20, \"semitones\": 0.09", {"noteSets.notes.semitones", "between 0.1 and 4"}},
      {"sounds.json", noteSet, "\"basePitch\": 20, \"semitones\": 4.01", {"noteSets.notes.semitones", "between 0.1 and 4"}},
  };
  for (const RangeEnd& c : cases) ExpectRangeEnd(c);
}

// Design units: the box is 100 across and centred; a shape reaches out to a
// box beyond each of its edges, a line is at least a tenth of a unit wide,
// angles lie within a turn (an arc's ends within two), opacity 0 to 1.
TEST(ContentStartUp, PictureRecipesEndWherePlayEnds) {
  // The one circle of markerStart. The accepted rows put six shapes in its place, one of each
  // kind, with their numbers together at the lowest or the highest end.
  const char* marker = "{\"circle\": [0, 0], \"r\": 44}";
  // The refused rows that edit the marker know its place and expect the full path, such as
  // shapes[0].r. The others change the first match anywhere in the file and expect the end of the
  // path alone, so they do not depend on which picture holds it.
  const RangeEnd cases[] = {
      {"pictures.json", marker,
       "{\"circle\": [-100, -100], \"r\": 0, \"opacity\": 0}, {\"ring\": [-100, -100], \"r\": 0, \"width\": 0.1}, "
       "{\"rect\": [-100, -100], \"size\": [0.1, 0.1], \"radius\": 0, \"angle\": -360}, "
       "{\"polygon\": [[-100, -100], [100, -100], [-100, 100]], \"round\": 0}, "
       "{\"stroke\": [[-100, -100], [100, 100]], \"width\": 0.1}, "
       "{\"arc\": [-100, -100], \"r\": 0, \"width\": 0.1, \"from\": -720, \"to\": -720}", {}},
      {"pictures.json", marker,
       "{\"circle\": [100, 100], \"r\": 100, \"opacity\": 1}, {\"ring\": [100, 100], \"r\": 100, \"width\": 100}, "
       "{\"rect\": [100, 100], \"size\": [200, 200], \"radius\": 100, \"angle\": 360}, "
       "{\"polygon\": [[100, 100], [-100, 100], [100, -100]], \"round\": 100}, "
       "{\"stroke\": [[100, 100], [-100, -100]], \"width\": 100}, "
       "{\"arc\": [100, 100], \"r\": 100, \"width\": 100, \"from\": 720, \"to\": 720}", {}},
      {"pictures.json", marker, "{\"circle\": [100.1, 0], \"r\": 44}",
       {"pictures.markerStart.shapes[0].circle[0]", "between -100 and 100"}},
      {"pictures.json", marker, "{\"circle\": [0, -100.1], \"r\": 44}",
       {"pictures.markerStart.shapes[0].circle[1]", "between -100 and 100"}},
      {"pictures.json", marker, "{\"circle\": [0, 0], \"r\": 100.1}", {"pictures.markerStart.shapes[0].r", "between 0 and 100"}},
      {"pictures.json", marker, "{\"circle\": [0, 0], \"r\": 44, \"opacity\": -0.01}",
       {"pictures.markerStart.shapes[0].opacity", "between 0 and 1"}},
      {"pictures.json", marker, "{\"circle\": [0, 0], \"r\": 44, \"opacity\": 1.01}",
       {"pictures.markerStart.shapes[0].opacity", "between 0 and 1"}},
      {"pictures.json", "\"polygon\": [[-15, -27]", "\"polygon\": [[-100.1, -27]", {".polygon[0][0]", "between -100 and 100"}},
      {"pictures.json", "\"size\": [42, 6]", "\"size\": [0.09, 6]", {".size[0]", "between 0.1 and 200"}},
      {"pictures.json", "\"size\": [42, 6]", "\"size\": [42, 200.1]", {".size[1]", "between 0.1 and 200"}},
      {"pictures.json", "\"radius\": 3", "\"radius\": -0.1", {".radius", "between 0 and 100"}},
      {"pictures.json", "\"radius\": 3", "\"radius\": 100.1", {".radius", "between 0 and 100"}},
      {"pictures.json", "\"angle\": 29", "\"angle\": -360.1", {".angle", "between -360 and 360"}},
      {"pictures.json", "\"angle\": 29", "\"angle\": 360.1", {".angle", "between -360 and 360"}},
      {"pictures.json", "\"round\": 4", "\"round\": -0.1", {".round", "between 0 and 100"}},
      {"pictures.json", "\"round\": 4", "\"round\": 100.1", {".round", "between 0 and 100"}},
      {"pictures.json", "\"width\": 6", "\"width\": 0.09", {".width", "between 0.1 and 100"}},
      {"pictures.json", "\"width\": 6", "\"width\": 100.1", {".width", "between 0.1 and 100"}},
      {"pictures.json", "\"from\": 0, \"to\": 180", "\"from\": -720.1, \"to\": 180", {".from", "between -720 and 720"}},
      {"pictures.json", "\"from\": 0, \"to\": 180", "\"from\": 0, \"to\": 720.1", {".to", "between -720 and 720"}},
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
    // Must come straight after "network.json: " in the message, so the reason is tied to this
    // file.
    std::string expected;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
      {"a sparse 5 GB file", [](const fs::path& p) {
         // Writes one byte and closes the file, as the stream is a temporary; the next line then
         // stretches it to 5 x 2^30 bytes. Where the file system keeps files sparse, this takes
         // hardly any disk space.
         std::ofstream(p).put('{');
         fs::resize_file(p, 5ull << 30);
       }, "larger than 4 MB"},
      {"nothing", [](const fs::path&) {}, "cannot be read: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes nothing: it is called for the fresh copy of the content, in which one file is then
    // exchanged.
    const fs::path dir = EditedContent("network.json", [](std::string t) { return t; });
    // The name has to be free, since mkfifo and the making of a link or folder fail on an existing
    // file. For the case "nothing" this is the whole preparation.
    fs::remove(dir / "network.json");
    c.make(dir / "network.json");
    const std::string message = StartUpError(dir);
    EXPECT_NE(message.find("network.json: " + c.expected), std::string::npos) << message;
    // Removes the link itself, not the device it points to.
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
  // Builds panels inside one another: depth 2 gives a panel whose children hold a second panel
  // with no children. Each adds two levels of JSON, its object and its list. With the document and
  // its `elements` around them, 30 panels make 62 levels, which stays within 64 and so reaches the
  // separate limit of 24 elements; 5000 panels run into the first limit.
  const auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "{\"kind\": \"panel\", \"size\": [1, 1], \"children\": [";
      close += "]}";
    }
    return open + close;
  };
  // Returns the opening of a voices list with `count` entries and a comma at the end, so that the
  // clip's own voices follow and the JSON stays valid. The comma before an entry is left out for
  // the first.
  const auto voices = [](int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + "{\"wave\": \"sine\", \"ratio\": 1, \"duration\": 1}";
    return "\"voices\": [" + list + ",";
  };
  // The three voice counts stop at three different limits. An entry takes 44 characters with its
  // comma: 200000 of them are 8.8 MB, over the size of a file; 50000 are 2.2 MB, which may be read
  // but exceeds 1024 items; 40 pass both and break the rule of 32 voices.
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
    // The search runs over the whole message; cutting to 300 characters merely keeps a failure
    // readable should the message quote the huge content.
    for (const auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << c.file << ": " << message.substr(0, 300);
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message.substr(0, 300);
  }
}

}  // namespace
}  // namespace snipnet
