// The commands' table against what is written about it, and the lines it
// sends to each row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "automation/commands.h"

namespace snipnet::testing {
namespace {

using Row = std::pair<std::string, std::string>;  // synopsis, help line

// A table row's cells, split at each '|' that is not escaped as "\|".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cells.back() += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.emplace_back();
    } else {
      cells.back() += line[i];
    }
  }
  for (std::string& c : cells) {
    const size_t from = c.find_first_not_of(' '), to = c.find_last_not_of(' ');
    c = from == std::string::npos ? "" : c.substr(from, to - from + 1);
  }
  return cells;
}

// The "Automation commands" section's table: each row's command (its code
// span) and the help line beside it.
std::vector<Row> ReadmeCommands() {
  std::ifstream in(SNIPNET_README);
  std::vector<Row> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Automation commands";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::vector<std::string> cells = Cells(line);
    std::string command = cells.at(0);
    if (command.size() >= 2 && command.front() == '`' && command.back() == '`')
      command = command.substr(1, command.size() - 2);
    rows.emplace_back(command, cells.size() > 1 ? cells[1] : "");
  }
  return rows;
}

TEST(AutomationCommandTable, TheReadmeShowsEveryRowInOrder) {
  std::vector<Row> table;
  for (const CommandRow& row : AutomationCommands()) table.emplace_back(Synopsis(row), row.help);
  const std::vector<Row> readme = ReadmeCommands();
  ASSERT_FALSE(readme.empty()) << SNIPNET_README << " has no table under \"## Automation commands\"";
  EXPECT_EQ(readme, table) << "the README's rows (command, does) are the table's synopses and help lines";
}

TEST(AutomationCommandTable, ALineReachesItsRowWithItsArguments) {
  struct Case {
    std::string line, row;
    std::vector<std::string> given;  // the text of each argument given, "-" for one left off
  };
  const Case cases[] = {
      {"frames 3", "frames", {"3"}},
      {"  tap\t5  7 ", "tap", {"5", "7"}},
      {"swipe 1 2 3 4", "swipe", {"1", "2", "3", "4", "-"}},
      {"swipe 1 2 3 4 9", "swipe", {"1", "2", "3", "4", "9"}},
      {"key back up", "key back", {"up"}},
      {"focus gained", "focus", {"gained"}},
      {"state", "state", {}},
      // A path is the rest of the line, inner blanks kept, outer ones not.
      {"screenshot  my shot.png \r", "screenshot", {"my shot.png"}},
      {"replay save\t a b.snr", "replay save", {"a b.snr"}},
      {"replay watch x", "replay watch", {"x"}},
      {"replay stop", "replay stop", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseCommand(AutomationCommands(), CommandLine(c.line), {100, 100}, error);
    ASSERT_TRUE(parsed) << "'" << c.line << "': " << error;
    EXPECT_EQ(parsed->row->name, c.row) << "'" << c.line << "'";
    std::vector<std::string> given;
    for (const ArgumentValue& a : parsed->arguments) given.push_back(a.given ? a.text : "-");
    EXPECT_EQ(given, c.given) << "'" << c.line << "'";
  }
}

}  // namespace
}  // namespace snipnet::testing
