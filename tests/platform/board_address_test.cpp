// The scores board's addresses the game takes (`--board URL`), and those it refuses with a reason.
#include <gtest/gtest.h>

#include "platform/board_address.h"

namespace snipnet {
namespace {

// Runs each address through ParseBoardAddress and checks either the origin and base path it splits
// into, or that a refusal comes with a reason.
TEST(BoardAddress, TheAddressesTheBoardMayHave) {
  struct Case {
    const char* url;
    const char* origin;  // null: refused
    // Carries no trailing slash: "/snipnet/board/" becomes "/snipnet/board", and a lone "/"
    // becomes empty.
    const char* path;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8081", "http://127.0.0.1:8081", ""},
      {"https://scores.example.org/", "https://scores.example.org", ""},
      {"https://example.org/snipnet/board/", "https://example.org", "/snipnet/board"},
      {"http://[::1]:9000/x", "http://[::1]:9000", "/x"},
      {"ftp://example.org", nullptr, nullptr},
      {"example.org", nullptr, nullptr},
      {"http://", nullptr, nullptr},
      {"http://user@example.org", nullptr, nullptr},
      {"http://example.org:0", nullptr, nullptr},
      {"http://example.org:65536", nullptr, nullptr},
      {"http://example.org:", nullptr, nullptr},
      {"http://example.org/a?b=c", nullptr, nullptr},
      {"http://exa mple.org", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check below.
    std::string error;
    const auto address = ParseBoardAddress(c.url, error);
    if (!c.origin) {
      EXPECT_FALSE(address) << c.url;
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    // An assertion, since the lines after it dereference the address; a failure here ends the test
    // and skips the remaining cases.
    ASSERT_TRUE(address) << c.url << ": " << error;
    EXPECT_EQ(address->origin, c.origin);
    EXPECT_EQ(address->basePath, c.path);
  }
}

}  // namespace
}  // namespace snipnet
