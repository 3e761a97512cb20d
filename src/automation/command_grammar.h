#pragma once
// The shape of an automation command as its table row gives it: the words
// that name it, its arguments with the checks each takes, and one help line.
// From the rows come the parser's dispatch, every refusal's text and the
// command list of --help, so that they cannot disagree.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "automation/command_line.h"

namespace snipnet {

struct SessionCore;

struct Parameter {
  enum class Kind {
    Words,   // one of the words of `synopsis`, split by '|'
    Whole,   // a whole number within [lo, hi]
    Number,  // a plain decimal within [lo, hi]
    PixelX,  // a pixel column on the screen: [0, width)
    PixelY,  // a pixel row on the screen: [0, height)
    Token,   // any one word
    Rest,    // the rest of the line, blanks and all (a path), at most `hi` bytes; the last one
  };
  Kind kind;
  const char* synopsis;  // as the usage shows it: N, X, NAME, down|up
  double lo = 0, hi = 0;
  bool optional = false;  // may be left off the end of the line
};

constexpr Parameter Words(const char* words) { return {Parameter::Kind::Words, words}; }
constexpr Parameter Whole(const char* name, long lo, long hi) {
  return {Parameter::Kind::Whole, name, double(lo), double(hi)};
}
constexpr Parameter Number(const char* name, double lo, double hi) {
  return {Parameter::Kind::Number, name, lo, hi};
}
constexpr Parameter PixelX(const char* name) { return {Parameter::Kind::PixelX, name}; }
constexpr Parameter PixelY(const char* name) { return {Parameter::Kind::PixelY, name}; }
constexpr Parameter Token(const char* name) { return {Parameter::Kind::Token, name}; }
constexpr Parameter Path(const char* name, size_t maxBytes) {
  return {Parameter::Kind::Rest, name, 0, double(maxBytes)};
}
constexpr Parameter Optional(Parameter parameter) {
  parameter.optional = true;
  return parameter;
}

// An argument as checked: its text, and its value when it is a number.
struct ArgumentValue {
  bool given = false;
  std::string text;
  double number = 0;
};
using Arguments = std::vector<ArgumentValue>;

struct CommandRow {
  const char* name;  // the verb, then any words before the arguments: "replay save"
  std::vector<Parameter> parameters;
  nlohmann::json (*handler)(SessionCore& session, const Arguments& arguments);
  const char* help;  // one line, for --help and the README
};

// The screen a pixel argument must lie on.
struct ScreenSize {
  double width = 0, height = 0;
};

// "swipe X1 Y1 X2 Y2 [STEPS]", "key back down|up".
std::string Synopsis(const CommandRow& row);

struct ParsedCommand {
  const CommandRow* row = nullptr;
  Arguments arguments;
};

// The row a line names and its arguments, every check passed; otherwise
// nullopt and the refusal's text in `error`.
std::optional<ParsedCommand> ParseCommand(std::span<const CommandRow> table, const CommandLine& line,
                                          ScreenSize screen, std::string& error);

// One line a row: its synopsis, padded to one column, then its help line.
std::string CommandList(std::span<const CommandRow> table, const std::string& indent);

}  // namespace snipnet
