// The names a player takes on the board: every one the content's words make
// is one the board takes, and asking for another gives another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "scenes/content/name_words_reader.h"
#include "scoreboard/board_names.h"

namespace snipnet {
namespace {

TEST(BoardNames, TheBoardsRuleForNames) {
  struct Case {
    const char* name;
    bool clear;
  };
  // Both length limits are tried from each side: 3 and 16 characters pass, 2 and 17 fail. The
  // accented name is long enough, so its refusal rests on its characters.
  const Case cases[] = {{"Brave Otter 07", true}, {"abc", true},         {"a-b_c.d", true},
                        {"ab", false},            {" Brave", false},     {"Brave ", false},
                        {"Two  spaces", false},   {"caf\xc3\xa9", false},      {"semi;colon", false},
                        {"sixteen chars ok", true}, {"seventeen chars x", false}};
  for (const Case& c : cases) EXPECT_EQ(IsClearName(c.name), c.clear) << c.name;
  // As the board reads a name sent to it: trimmed first, refused with its reason.
  std::string reason;
  EXPECT_EQ(ClearName("  Brave Otter 07 ", reason), "Brave Otter 07");
  // Six characters as typed but two once trimmed, so the length has to be judged after the
  // trimming.
  EXPECT_FALSE(ClearName("  ab  ", reason));
  EXPECT_NE(reason.find("3 to 16"), std::string::npos) << reason;
  EXPECT_FALSE(ClearName("<b>x</b>", reason));
  EXPECT_NE(reason.find("only letters"), std::string::npos) << reason;
}

TEST(BoardNames, EveryNameTheContentMakesIsOneTheBoardTakes) {
  const NameWords words = LoadNameWords(std::string(SNIPNET_CONTENT_DIR) + "/board.json");
  std::set<std::string> made;
  // The cast comes first so that the whole product is worked out in 64 bits, even where size_t is
  // narrower.
  const uint64_t all = uint64_t(words.adjectives.size()) * words.animals.size() * 100;
  // Steps of 97 sample the range instead of walking it all. As 97 shares no factor with 100, the
  // picks don't keep landing on the same last two digits.
  for (uint64_t pick = 0; pick < all; pick += 97) {
    const std::string name = MakeBoardName(words, pick);
    EXPECT_TRUE(IsClearName(name)) << name;
    made.insert(name);
  }
  // The division rounds up to count the picks tried: with 200 names they would be 0, 97 and 194,
  // and 296 / 97 gives 3.
  EXPECT_EQ(made.size(), (all + 96) / 97) << "no two picks make one name";
  EXPECT_EQ(MakeBoardName(words, all), MakeBoardName(words, 0)) << "picks wrap round";
  for (int i = 0; i < 20; ++i) {
    const std::string name = MakeBoardName(words, uint64_t(i));
    EXPECT_NE(AnotherBoardName(words, name), name);
  }
}

TEST(BoardNames, WordsThatWouldMakeANameTooLongAreRefusedAtStartUp) {
  const std::string dir = std::string(SNIPNET_TEST_TMP) + "/board_words";
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/board.json";
  struct Case {
    const char* text;
    const char* says;
  };
  // "Magnificent Ox" with a space and two digits comes to 17 characters, one over the limit. The
  // last case has good lists and is refused for its extra key alone.
  const Case cases[] = {
      {R"({"adjectives": ["Magnificent"], "animals": ["Ox"]})", "longer than 16"},
      {R"({"adjectives": [], "animals": ["Ox"]})", "adjectives: the list is empty"},
      {R"({"adjectives": ["Bold 1"], "animals": ["Ox"]})", "adjectives[0]: expected a word of letters"},
      {R"({"adjectives": ["Bold"], "animals": ["Ox"], "colours": []})", "colours"},
  };
  // Every case overwrites the same file, and the unnamed stream is closed at the end of its
  // statement, so the text is on disk before it is loaded.
  for (const Case& c : cases) {
    { std::ofstream(file) << c.text; }
    // A load that doesn't throw reaches ADD_FAILURE, which records the failure and lets the
    // remaining cases run.
    try {
      LoadNameWords(file);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace snipnet
