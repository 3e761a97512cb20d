// Content that cannot be used stops start-up with one message that names the
// file and the entry, whether a file is unreadable, malformed, or well-formed
// but not fitting the scene (an element the game needs is missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/headless/headless_services.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which Replace then reports as text it
// could not find.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the shipped content with one file edited.
fs::path EditedContent(const std::string& file, const std::function<std::string(std::string)>& edit) {
  // The folder name depends on the edited file alone, so two cases editing pictures.json share a
  // folder. It is therefore removed first, or the copy would meet the files and the edit of the
  // case before.
  const fs::path dir = fs::path(SNIPNET_TEST_TMP) / ("content-" + std::to_string(std::hash<std::string>{}(file)));
  fs::remove_all(dir);
  fs::copy(SNIPNET_CONTENT_DIR, dir, fs::copy_options::recursive);
  const std::string text = edit(ReadText(dir / file));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller loads the folder.
  std::ofstream(dir / file, std::ios::trunc) << text;
  return dir;
}

// Changes the first match only. If the text is gone, the test fails here with the reason, since
// the case would otherwise run on unedited content.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the shipped content no longer holds: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Returns an empty string when start-up succeeds. Only std::runtime_error counts as a content
// error; another exception type leaves this function and fails the test.
std::string StartUpError(const fs::path& contentDir) {
  Engine engine(MemoryServices());
  try {
    RegisterScenes(engine, contentDir.string());
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// The baseline for the cases below: as the unedited content starts, an error there comes from the
// edit.
TEST(ContentStartUp, TheShippedContentStarts) {
  EXPECT_EQ(StartUpError(SNIPNET_CONTENT_DIR), "");
}

TEST(ContentStartUp, BadContentGivesOneMessageNamingFileAndEntry) {
  struct Case {
    // The path is relative to the content folder and is both the file to edit and the label in
    // failure messages.
    const char* file;
    std::function<std::string(std::string)> edit;
    // Each fragment must occur somewhere in the message, so the wording around it may change
    // freely.
    std::vector<std::string> expected;
  };
  // The file named in the message need not be the edited one. Renaming a reference in
  // ui/canvas.json is reported against huds.json, the file that cannot be read, and a renamed
  // "market" element is reported by the component that looks for it.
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
  };
  for (const Case& c : cases) {
    const std::string message = StartUpError(EditedContent(c.file, c.edit));
    // Ends the test at the first edit that start-up accepts, as there is no message left to
    // search.
    ASSERT_FALSE(message.empty()) << c.file << " was accepted";
    for (const auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << c.file << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

}  // namespace
}  // namespace snipnet
