// Telling whether two table definitions say the same thing: the store trusts
// a table only when its definition is, token for token, the one it makes.
#include <gtest/gtest.h>

#include "backends/store/sqlite/sql_tokens.h"

namespace snipnet {
namespace {

TEST(SqlTokens, DefinitionsAreTheSameOnlyWhenSQLiteReadsThemAlike) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
       "create   table \"PREFS\" (\n  [Key] text primary key, -- the key\n /* and */ `value`)", true},
      {"CHECK (type IN ('int','float'))", "check(type in('int' , 'float'))", true},
      {"x = 'it''s'", "x = 'it''s'", true},
      // A literal keeps its case; a quoted name is no literal.
      {"CHECK (type IN ('int'))", "CHECK (type IN ('INT'))", false},
      {"CHECK (type IN ('int'))", "CHECK (type IN (\"int\"))", false},
      {"x <= 1", "x < = 1", false},
      {"x = 1e+5", "x = 1e + 5", false},
      {"x = X'00'", "x = x '00'", false},
      {"value", "value COLLATE NOCASE", false},
      // An unfinished comment or literal runs to the end, and is not dropped whole.
      {"value", "value /* unfinished", true},
      {"value", "value 'unfinished", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(SqlTokens(c.a) == SqlTokens(c.b), c.same);
  }
}

}  // namespace
}  // namespace snipnet
