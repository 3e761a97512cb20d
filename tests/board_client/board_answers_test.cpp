// What the board answers is outside input: the fields the game shows are
// checked and bounded, and what does not read is one plain line.
#include <gtest/gtest.h>

#include <string>

#include "board_client/board_answers.h"
#include "board_client/standard_base64.h"

namespace snipnet {
namespace {

TEST(BoardAnswers, APlacedRunReadsOnlyWhenWhole) {
  std::string error;
  const auto placed =
      ReadPlacedRun(R"({"ok":true,"id":"ab12","score":40,"rank":7,"board":"daily/2027-01-03","extra":1})", error);
  ASSERT_TRUE(placed) << error;
  EXPECT_EQ(placed->rank, 7);
  EXPECT_EQ(placed->board, "daily/2027-01-03");
  // The bodies fail for different reasons: a refusal, a rank below 1, a slash in the id, a date
  // without its leading zeros, a negative score, a rank beyond a 32-bit int, and then text that is
  // no JSON object at all.
  for (const char* body : {R"({"ok":false,"error":"no"})", R"({"ok":true,"id":"ab","score":1,"rank":0,"board":"all"})",
                           R"({"ok":true,"id":"a/b","score":1,"rank":1,"board":"all"})",
                           R"({"ok":true,"id":"ab","score":1,"rank":1,"board":"daily/2027-2-3"})",
                           R"({"ok":true,"id":"ab","score":-1,"rank":1,"board":"all"})",
                           R"({"ok":true,"id":"ab","score":1,"rank":9999999999,"board":"all"})", "[]", "", "{"}) {
    // Cleared each time, or the message left by the body before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(ReadPlacedRun(body, error)) << body;
    EXPECT_FALSE(error.empty()) << body;
  }
}

TEST(BoardAnswers, ABoardKeepsTheLinesThatReadAndCleansTheirNames) {
  std::string error;
  const auto board = ReadBoardAnswer(R"({"ok":true,"board":"all","entries":[
      {"rank":1,"name":"Swift\u0007Heron\nX","score":9,"run":"r1","player":"p1"},
      {"rank":2,"name":"No run","score":8},
      {"rank":"3","name":"Bad rank","score":7,"run":"r3","player":"p3"},
      {"rank":4,"name":"No player","score":6,"run":"r4"},
      7]})",
                                     error);
  ASSERT_TRUE(board) << error;
  // Of five entries two stay: a missing run, a rank given as text and a bare number each cost only
  // their own line, while a missing player is allowed and reads as empty.
  ASSERT_EQ(board->lines.size(), 2u);
  // The raw string leaves the escapes to the JSON parser, and each control character it yields
  // becomes one question mark.
  EXPECT_EQ(board->lines[0], (BoardLine{1, "Swift?Heron?X", 9, "r1", "p1"}));
  EXPECT_EQ(board->lines[1], (BoardLine{4, "No player", 6, "r4", ""}));
  // Here the whole answer is refused, not a line: first for an unknown board name, then for having
  // no entries field, though an empty list would do for a known board.
  EXPECT_FALSE(ReadBoardAnswer(R"({"ok":true,"board":"weekly","entries":[]})", error));
  EXPECT_FALSE(ReadBoardAnswer(R"({"ok":true,"board":"all"})", error));
}

TEST(BoardAnswers, ARefusalIsOnePrintableBoundedLine) {
  EXPECT_EQ(RefusalLine(R"({"ok":false,"error":"too many runs this minute"})", 429), "too many runs this minute");
  EXPECT_EQ(RefusalLine("<html>Bad Gateway</html>", 502), "The board answered HTTP 502");
  // A reason that is too long is cut to the bound, not replaced by the HTTP status line.
  const std::string line = RefusalLine(R"({"ok":false,"error":")" + std::string(5000, 'x') + "\\n\"}", 400);
  EXPECT_EQ(line.size(), kLongestErrorLine);
}

TEST(StandardBase64, RoundTripsAndRefusesWhatIsNotIt) {
  struct Case {
    std::string bytes, text;
  };
  // The explicit length keeps the final zero byte, which a plain C string would lose. These three
  // bytes also reach the slash, one of the two characters where the standard and URL alphabets
  // differ.
  const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StandardBase64Encode(c.bytes), c.text);
    EXPECT_EQ(StandardBase64Decode(c.text), c.bytes);
  }
  // In order: padding left out, data after padding, too much padding, the two URL-alphabet
  // characters, and two encoded texts joined.
  for (const char* bad : {"Zg", "Zg=a", "Z===", "Zm-v", "Zm_v", "Zg==Zg=="}) EXPECT_FALSE(StandardBase64Decode(bad)) << bad;
}

}  // namespace
}  // namespace snipnet
