// What the automation interface writes or keeps stays bounded whatever it is
// asked: a screenshot goes only to a file, an error quotes a long token by its
// first bytes, a long line is not kept, and unread logs keep their latest part.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/command_stream.h"
#include "automation_fixture.h"

namespace snipnet::testing {
namespace {

namespace fs = std::filesystem;

// Takes the screenshots a window would, without one: it records the paths it was given.
class RecordingDriver : public FrameDriver {
 public:
  void Frame(EngineHost& engine, double realDelta) override { engine.Frame(realDelta); }
  bool Screenshot(const std::string& path, std::string&) override {
    written.push_back(path);
    return true;
  }
  std::vector<std::string> written;
};

// A link is refused, even to a file: the window would write where it leads.
TEST(AnswerBounds, ScreenshotsGoOnlyToAFileOrANewName) {
  const fs::path dir = fs::path(SNIPNET_TEST_TMP) / "screenshot-targets";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::ofstream(dir / "old.png") << "old";
  fs::create_symlink(dir / "old.png", dir / "link.png");
  struct Case {
    std::string path;
    bool written;
    const char* says;
  } cases[] = {
      {(dir / "new.png").string(), true, ""},
      {(dir / "old.png").string(), true, ""},
      {(dir / "link.png").string(), false, "is a link, not a file"},
      {(dir / "fifo").string(), false, "is not a regular file"},
      {"/dev/stdout", false, "is not a regular file"},
      {"/dev/null", false, "is not a regular file"},
      {dir.string(), false, "is a folder, not a file"},
      {dir.string() + "/" + std::string(5000, 'x'), false, "bytes long, more than 4096"},
  };
  AutomationFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 80));
    RecordingDriver driver;
    AutomationSession session(f.engine, driver);
    const auto a = session.Command("screenshot " + c.path);
    EXPECT_EQ(a["ok"], c.written) << a.dump();
    EXPECT_EQ(driver.written.size(), c.written ? 1u : 0u);
    if (!c.written) {
      EXPECT_NE(a["error"].get<std::string>().find(c.says), std::string::npos) << a["error"];
    }
  }
  fs::remove_all(dir);
}

TEST(AnswerBounds, ErrorsQuoteALongTokenByItsFirstBytesAndLength) {
  const std::string huge(1 << 20, 'z');
  const std::string cases[] = {huge, "press " + huge, "frames " + huge, "tap " + huge + " 5",
                               "wait 1" + huge, "tap 5 " + std::string(1 << 20, '9')};
  AutomationFixture f;
  for (const std::string& line : cases) {
    SCOPED_TRACE(line.substr(0, 12));
    const auto a = f.Do(line);
    EXPECT_EQ(a["ok"], false);
    const std::string error = a["error"];
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_NE(error.find("\u2026' (104857"), std::string::npos) << error;
  }
  // A short token is quoted whole.
  EXPECT_EQ(f.Do("bogus")["error"], "unknown command 'bogus'");
}

TEST(AnswerBounds, ALineLongerThanAnyCommandIsAnsweredNotKept) {
  AutomationFixture f;
  std::istringstream in("tap 5 " + std::string(20 << 20, '5') + "\nframes 2\n");
  std::ostringstream out;
  AnswerCommands(*f.session, in, out);
  std::istringstream lines(out.str());
  std::string first, second;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_LT(first.size(), 200u);
  const auto refused = nlohmann::json::parse(first);
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("20971526 bytes long"), std::string::npos) << first;
  EXPECT_EQ(nlohmann::json::parse(second)["ok"], true);  // the next line is read from its start
  EXPECT_EQ(f.counters.downs, 0);
}

TEST(AnswerBounds, UnreadLogsKeepTheirLatestEntriesAndCountTheRest) {
  AutomationFixture f;
  AudioSource* source = f.engine.FindByName("btn")->Get<AudioSource>();
  const size_t extra = 10;
  for (size_t i = 0; i < EngineHost::kLoggedSounds + extra; ++i) source->Play();
  for (size_t i = 0; i < Effects::kLoggedEvents + extra; ++i) f.engine.effects().FlashRing({}, {}, float(i));
  const auto sounds = f.Do("sounds");
  EXPECT_EQ(sounds["sounds"].size(), EngineHost::kLoggedSounds);
  EXPECT_EQ(sounds["dropped"], extra);
  const auto effects = f.Do("effects");
  ASSERT_EQ(effects["effects"].size(), Effects::kLoggedEvents);
  EXPECT_EQ(effects["dropped"], extra);
  EXPECT_EQ(effects["effects"][0]["seconds"], float(extra));  // the oldest went first
  // Taking the log starts it afresh.
  source->Play();
  const auto next = f.Do("sounds");
  EXPECT_EQ(next["sounds"].size(), 1u);
  EXPECT_EQ(next["dropped"], 0);
}

}  // namespace
}  // namespace snipnet::testing
