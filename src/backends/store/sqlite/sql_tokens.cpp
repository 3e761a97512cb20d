/*
 * Turns SQL text into a flat list of tagged strings that can be compared one by one. A single loop
 * looks at the character under `at`, picks a kind of token, and moves `at` past it; the helpers
 * for quoted text advance the same index. The order of the branches matters, because comments and
 * blob literals begin with characters that later branches would also accept.
 */
#include "backends/store/sqlite/sql_tokens.h"

#include <array>

namespace snipnet {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// SQLite takes every byte of a multi-byte character as a letter of a name.
bool StartsWord(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c & 0x80) != 0; }
bool InWord(char c) { return StartsWord(c) || IsDigit(c) || c == '$'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The tag keeps a word from matching a string literal of the same letters: Key and "KEY" both give
// "wkey", while 'key' gives "skey".
std::string Folded(std::string_view text) {
  std::string word = "w";
  for (char c : text) word += Lower(c);
  return word;
}

// The text from `at`, an opening quote, to its closing one, with doubled
// quotes undoubled (none inside [...]); `at` ends past it.
std::string Quoted(std::string_view sql, size_t& at, char close) {
  std::string text;
  for (++at; at < sql.size(); ++at) {
    // For 'it''s' the doubled quote adds one quote and skips both, giving it's. Text with no
    // closing quote runs to the end of the input.
    if (sql[at] != close) {
      text += sql[at];
    } else if (close != ']' && at + 1 < sql.size() && sql[at + 1] == close) {
      text += close;
      ++at;
    } else {
      ++at;
      break;
    }
  }
  return text;
}

// Longest first, so "->>" is not read as "->" and ">".
constexpr std::array<std::string_view, 10> kLongOperators = {"->>", "->", "<=", ">=", "<>",
                                                             "!=",  "==", "||", "<<", ">>"};

}  // namespace

std::vector<std::string> SqlTokens(std::string_view sql) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < sql.size()) {
    const char c = sql[at];
    const std::string_view rest = sql.substr(at);
    if (IsSpace(c)) {
      ++at;
    } else if (rest.starts_with("--")) {
      const size_t end = sql.find('\n', at);
      at = end == std::string_view::npos ? sql.size() : end + 1;
    } else if (rest.starts_with("/*")) {
      const size_t end = sql.find("*/", at + 2);
      at = end == std::string_view::npos ? sql.size() : end + 2;
    } else if ((c == 'x' || c == 'X') && rest.size() > 1 && rest[1] == '\'') {
      // Tested before words, since x is also a letter. Quoted is called only to move `at`; the
      // token is the raw slice, so the case of its letters is kept.
      const size_t start = at++;
      Quoted(sql, at, '\'');
      tokens.push_back("o" + std::string(sql.substr(start, at - start)));
    } else if (StartsWord(c)) {
      const size_t start = at;
      while (at < sql.size() && InWord(sql[at])) ++at;
      tokens.push_back(Folded(sql.substr(start, at - start)));
    } else if (c == '\'') {
      tokens.push_back("s" + Quoted(sql, at, '\''));
    } else if (c == '"' || c == '`' || c == '[') {
      tokens.push_back(Folded(Quoted(sql, at, c == '[' ? ']' : c)));
    } else if (IsDigit(c) || (c == '.' && rest.size() > 1 && IsDigit(rest[1]))) {
      const size_t start = at;
      // A sign belongs to the number only right after an e: 1e-5 is one token, while 1-5 is three.
      // The first character is a digit or a point, so `at - 1` stays inside the number.
      while (at < sql.size() && (InWord(sql[at]) || sql[at] == '.' ||
                                 ((sql[at] == '+' || sql[at] == '-') && Lower(sql[at - 1]) == 'e'))) {
        ++at;
      }
      tokens.push_back("o" + std::string(sql.substr(start, at - start)));
    } else {
      size_t length = 1;
      for (std::string_view op : kLongOperators) {
        if (rest.starts_with(op)) {
          length = op.size();
          break;
        }
      }
      tokens.push_back("o" + std::string(rest.substr(0, length)));
      at += length;
    }
  }
  return tokens;
}

}  // namespace snipnet
