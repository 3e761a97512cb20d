// The network content file: the shipped one, and the one message a bad one gives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "scenes/building/playfield_templates.h"

namespace snipnet {
namespace {

// The exact counts and the speed tie this test to the shipped file, so adding or removing a node
// or a segment there means changing the numbers here too.
TEST(PlayfieldContentTest, TheShippedNetworkLoads) {
  const NetworkContent c = LoadNetworkContent(std::string(SNIPNET_CONTENT_DIR) + "/network.json");
  EXPECT_EQ(c.nodes.size(), 4u);
  EXPECT_EQ(c.segments.size(), 5u);
  EXPECT_FLOAT_EQ(c.speedGraph, 75);
  // Only the sign is checked, so the width can be tuned in the content file without touching this
  // test. The zero cut width case below covers the allowed range.
  EXPECT_GT(c.probeWidth, 0);
}

// Several texts hold a second fault: the negative drift case, for one, also has an empty segment
// list, which is an error by itself. Such cases also fix the order of the checks, since the speed
// or node fault must be the one reported.
TEST(PlayfieldContentTest, ABadFileNamesItselfAndTheEntry) {
  // Holds no outer braces, so a case can append its own segments and close the object. With two
  // nodes the valid indices are 0 and 1.
  const std::string good = R"("speedGraph": 75, "nodes": [{"position": [0, 0, 0]}, {"position": [1, 1, 1]}])";
  struct Case {
    const char* name;
    std::string text;
    std::string says;
  } cases[] = {
      {"not JSON", "{ nodes: ", "not valid JSON"},
      {"not an object", "[1, 2]", "top level: expected an object"},
      {"no speed", R"({"nodes": [{"position": [0, 0, 0]}], "segments": []})", "top level: missing \"speedGraph\""},
      {"no nodes", R"({"speedGraph": 75, "segments": []})", "top level: missing \"nodes\""},
      {"empty nodes", R"({"speedGraph": 75, "nodes": [], "segments": []})", "nodes: expected a non-empty list"},
      {"empty segments", "{" + good + R"(, "segments": []})", "segments: expected a non-empty list"},
      {"negative drift", R"({"speedGraph": -75, "nodes": [{"position": [0, 0, 0]}], "segments": []})",
       "speedGraph: must lie between 0 and 250"},
      {"unknown key", "{" + good + R"(, "segments": [[0, 1]], "nodeSise": 1})", "nodeSise: unknown setting"},
      {"unknown node key", R"({"speedGraph": 75, "nodes": [{"position": [0, 0, 0], "sped": 1}], "segments": []})",
       "nodes[0].sped: unknown setting"},
      {"beyond float", R"({"speedGraph": 75, "nodes": [{"position": [0, 1e39, 0]}], "segments": []})",
       "nodes[0].position[1]: expected a number within float range"},
      {"beyond double", R"({"speedGraph": 75, "nodes": [{"position": [0, 1e309, 0]}], "segments": []})",
       "nodes[0].position[1]: number out of range"},
      {"line break in a key", "{" + good + R"(, "segments": [[0, 1]], "a\nb": 1})", "a\\nb: unknown setting"},
      {"wrapping index", "{" + good + R"(, "segments": [[0, 4294967297]]})", "segments[0][1]: whole number out of range"},
      {"short position", R"({"speedGraph": 75, "nodes": [{"position": [0, 0]}], "segments": []})",
       "nodes[0].position: expected [x, y, z]"},
      {"text coordinate", R"({"speedGraph": 75, "nodes": [{"position": [0, "a", 0]}], "segments": []})",
       "nodes[0].position[1]: expected a number"},
      {"negative speed", R"({"speedGraph": 75, "nodes": [{"position": [0, 0, 0], "speed": -1}], "segments": []})",
       "nodes[0].speed"},
      {"no segments", "{" + good + "}", "top level: missing \"segments\""},
      {"unknown node", "{" + good + R"(, "segments": [[0, 1], [1, 2]]})", "segments[1][1]: node index 2 is not one of the 2 nodes"},
      {"fractional index", "{" + good + R"(, "segments": [[0.5, 1]]})", "segments[0][0]: expected a whole node index"},
      {"loop", "{" + good + R"(, "segments": [[1, 1]]})", "segments[0]: a segment must join two different nodes"},
      {"triple", "{" + good + R"(, "segments": [[0, 1, 1]]})", "segments[0]: expected a pair"},
      {"zero cut width", "{" + good + R"(, "segments": [[0, 1]], "probeWidth": 0})", "probeWidth: must lie between 0.025 and 0.3"},
  };
  // Some values sit just past a limit. 1e39 fits a double but not a float, and 1e309 fits neither.
  // 4294967297 is 2^32 + 1, which cut to 32 bits would become 1, a valid node index, so it must be
  // refused before any narrowing.
  for (const auto& c : cases) {
    try {
      ParseNetworkContent(c.text, "content/network.json");
      // Reached only when the parser did not throw. ADD_FAILURE records the failure and lets the
      // loop go on, where FAIL would leave the test and hide the remaining cases.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // With a start position of 0, rfind can match only at the very beginning, so this is a test
      // for the prefix.
      EXPECT_EQ(message.rfind("content file content/network.json: ", 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
  }
}

// Goes through LoadNetworkContent because the parser is handed text and a name, and never opens a
// file itself.
TEST(PlayfieldContentTest, AMissingFileIsNamed) {
  try {
    LoadNetworkContent("/nonexistent/network.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/network.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace snipnet
