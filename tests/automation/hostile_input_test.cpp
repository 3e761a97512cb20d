// Whatever bytes arrive, every line gets exactly one JSON answer, and what
// was cut short or cannot be honoured is refused rather than half run.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/command_stream.h"
#include "automation_fixture.h"
#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "program_pipe.h"

namespace snipnet::testing {
namespace {

// Runs the input through the same line reader the program's commands use and returns the answers
// in order. The JSON parser throws on a line that is not valid JSON, invalid UTF-8 included, so a
// malformed answer fails the calling test.
std::vector<nlohmann::json> AnswersTo(AutomationSession& session, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  AnswerCommands(session, in, out);
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  return answers;
}

TEST(HostileInput, LinesOfAnyBytesGetOneAnswerEach) {
  // The strings with a NUL inside are given an explicit length; built from the bare literal, the
  // first would end at "tap 5". None holds a newline, so the number of answers must equal the
  // number of entries.
  const std::string lines[] = {
      "press \xff",          "bogus\xc3",         "\xed\xa0\x80 1",        "frames \xf0\x28\x8c\x28",
      std::string("tap 5\0 5", 8), std::string("\0", 1), "swipe \x80\x81 1 2 3", "screenshot \xfe\xff.png",
      "\x1b[31mstate",       "key back \xc0\xaf", "press " + std::string(3000, '\xff')};
  AutomationFixture f;
  std::string input;
  for (const auto& line : lines) input += line + "\n";
  const auto answers = AnswersTo(*f.session, input);
  ASSERT_EQ(answers.size(), std::size(lines));
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i]["ok"], false) << i;
    EXPECT_TRUE(answers[i]["error"].is_string()) << i;
  }
  // The tap and swipe lines must be refused as a whole, before a pointer goes down.
  EXPECT_EQ(f.counters.downs + f.counters.clicks, 0);
}

TEST(HostileInput, ACutShortLastLineIsRefusedNotRun) {
  AutomationFixture f;
  // The second line has no newline, so it may be the start of a longer one: "frames 5" could have
  // been "frames 50".
  const auto answers = AnswersTo(*f.session, "frames 3\nframes 5");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_NE(answers[1]["error"].get<std::string>().find("newline"), std::string::npos);
  // The frame is still the one reported after "frames 3", so none of the second line ran.
  EXPECT_EQ(f.Do("state")["frame"], answers[0]["frame"]);
}

TEST(HostileInput, ScreenshotPathWithANulIsRefused) {
  AutomationFixture f;
  // The explicit length keeps the bytes after the NUL. Treated as a C string the path would end at
  // shot.png, a different file from the one named.
  const auto a = f.Do(std::string("screenshot /tmp/shot.png\0.txt", 30));
  EXPECT_EQ(a["ok"], false);
  EXPECT_NE(a["error"].get<std::string>().find("NUL"), std::string::npos) << a["error"];
}

TEST(HostileInput, StoredTextThatIsNotUtf8IsReportedNotFatal) {
  AutomationFixture f;
  // Neither byte can occur in UTF-8, so each is replaced by its own U+FFFD. The NUL in the next
  // value is valid text and has to come back unchanged.
  f.engine.prefs().SetString("bad", "ok\xff\xfe");
  f.engine.prefs().SetString("nul", std::string("a\0b", 3));
  const auto answers = AnswersTo(*f.session, "prefs\n");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[0]["prefs"]["bad"]["value"], "ok\xef\xbf\xbd\xef\xbf\xbd");  // U+FFFD each
  EXPECT_EQ(answers[0]["prefs"]["nul"]["value"], std::string("a\0b", 3));
}

// The reported fault, end to end: the program answers and lives on.
TEST(HostileInput, TheProgramAnswersInvalidUtf8AndStoredBlobs) {
  const std::string path = std::string(SNIPNET_TEST_TMP) + "/hostile_blob.sqlite3";
  // Starts without a file, so rows from an earlier run cannot be there.
  std::remove(path.c_str());
  {
    std::ostringstream errors;
    OpenStore(path, errors);  // the game's own tables
  }
  {
    // The block closes this connection before the program opens the same file.
    Database raw(path);
    // An X'..' literal is a blob in SQLite, although the type column beside it says string. The
    // second row is stored as text, but its bytes are broken UTF-8: C3 opens a two-byte sequence
    // and 28 cannot continue it.
    raw.Execute("INSERT INTO prefs(key, type, value) VALUES ('blob', 'string', X'FF00FE80')");
    raw.Execute("INSERT INTO prefs(key, type, value) VALUES ('text', 'string', CAST(X'C328' AS TEXT))");
  }
  ProgramPipe p({"--headless", "--control", "--prefs", path});
  auto a = p.Ask("press \xff");
  ASSERT_FALSE(a.is_null());
  EXPECT_EQ(a["ok"], false);
  a = p.Ask("prefs");
  ASSERT_FALSE(a.is_null());
  EXPECT_EQ(a["ok"], true);
  EXPECT_TRUE(a["prefs"]["blob"]["value"].is_string());
  EXPECT_TRUE(a["prefs"]["text"]["value"].is_string());
  // A clean answer to quit and exit status 0 show that the bad rows and the bad command did not
  // end the program early.
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace snipnet::testing
