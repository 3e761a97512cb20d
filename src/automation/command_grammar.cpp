#include "automation/command_grammar.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace snipnet {
namespace {

using Kind = Parameter::Kind;

std::vector<std::string> Split(std::string_view text, char by) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t end = text.find(by, at);
    parts.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

std::vector<std::string> NameWords(const CommandRow& row) { return Split(row.name, ' '); }

std::string Joined(const std::vector<std::string>& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
  return text;
}

std::string Shown(const Parameter& parameter) {
  return parameter.optional ? "[" + std::string(parameter.synopsis) + "]" : parameter.synopsis;
}

// The ways of writing a row after its verb, a set of words spelt out one by
// one: "back down", "back up".
std::vector<std::string> Spellings(const CommandRow& row) {
  std::vector<std::string> spellings{Joined(NameWords(row), 1)};
  for (const Parameter& parameter : row.parameters) {
    const std::vector<std::string> choices =
        parameter.kind == Kind::Words ? Split(parameter.synopsis, '|') : std::vector<std::string>{Shown(parameter)};
    std::vector<std::string> longer;
    for (const std::string& head : spellings)
      for (const std::string& choice : choices) longer.push_back(head.empty() ? choice : head + " " + choice);
    spellings = std::move(longer);
  }
  return spellings;
}

// What a verb takes, from every row it heads: "frames takes N", "key takes
// 'back down' or 'back up'", "quit takes no arguments".
std::string Usage(std::span<const CommandRow> table, const std::string& verb) {
  std::vector<std::string> spellings;
  for (const CommandRow& row : table)
    if (NameWords(row).front() == verb)
      for (std::string& s : Spellings(row)) spellings.push_back(std::move(s));
  if (spellings.size() == 1)
    return verb + " takes " + (spellings.front().empty() ? "no arguments" : spellings.front());
  std::string list;
  for (size_t i = 0; i < spellings.size(); ++i)
    list += (i == 0 ? "" : i + 1 == spellings.size() ? " or " : ", ") + ("'" + spellings[i] + "'");
  return verb + " takes " + list;
}

bool TakesRest(const CommandRow& row) { return !row.parameters.empty() && row.parameters.back().kind == Kind::Rest; }

// Whether the line has this row's words and as many arguments as it takes,
// each set of words answered by one of them: the row it names.
bool Fits(const CommandRow& row, const CommandLine& line) {
  const std::vector<std::string> words = NameWords(row);
  if (line.verb() != words.front()) return false;
  const size_t first = words.size() - 1;  // the line's index of the row's first argument
  if (line.argumentCount() < first) return false;
  for (size_t i = 1; i < words.size(); ++i)
    if (line.argument(i - 1) != words[i]) return false;
  const size_t given = line.argumentCount() - first;
  const size_t required = size_t(
      std::count_if(row.parameters.begin(), row.parameters.end(), [](const Parameter& p) { return !p.optional; }));
  if (!TakesRest(row) && (given < required || given > row.parameters.size())) return false;
  for (size_t i = 0; i < row.parameters.size() && i < given; ++i) {
    const Parameter& parameter = row.parameters[i];
    if (parameter.kind == Kind::Rest) break;
    if (parameter.kind != Kind::Words) continue;
    const std::vector<std::string> choices = Split(parameter.synopsis, '|');
    if (std::find(choices.begin(), choices.end(), line.argument(first + i)) == choices.end()) return false;
  }
  return true;
}

// The rest of the line as a path: a file name ends at a NUL, so a path
// holding one would name another file than the one asked for.
std::optional<ArgumentValue> RestArgument(const CommandRow& row, const Parameter& parameter, const CommandLine& line,
                                          size_t at, std::string& error) {
  const std::string text = line.rest(at);
  const std::string name = row.name;
  if (text.empty()) {
    error = name + " takes " + parameter.synopsis;
  } else if (text.find('\0') != std::string::npos) {
    error = name + ": the path holds a NUL byte";
  } else if (double(text.size()) > parameter.hi) {
    std::ostringstream m;
    m << name << ": the path is " << text.size() << " bytes long, more than " << size_t(parameter.hi);
    error = m.str();
  } else {
    return ArgumentValue{true, text, 0};
  }
  return std::nullopt;
}

std::optional<ArgumentValue> Argument(const CommandRow& row, const Parameter& parameter, const CommandLine& line,
                                      size_t at, ScreenSize screen, std::string& error) {
  if (parameter.kind == Kind::Rest) return RestArgument(row, parameter, line, at, error);
  if (at >= line.argumentCount()) return ArgumentValue{};  // an optional one left off
  ArgumentValue value{true, line.argument(at), 0};
  std::optional<double> number;
  switch (parameter.kind) {
    case Kind::Words:
    case Kind::Token:
    case Kind::Rest: return value;
    case Kind::Whole:
      if (const auto n = line.Whole(at, long(parameter.lo), long(parameter.hi), error)) number = double(*n);
      break;
    case Kind::Number: number = line.Number(at, parameter.lo, parameter.hi, error); break;
    // Pixels 0 .. w-1 lie on a screen w pixels wide; x = w is just off it.
    case Kind::PixelX: number = line.Number(at, 0, screen.width, false, error); break;
    case Kind::PixelY: number = line.Number(at, 0, screen.height, false, error); break;
  }
  if (!number) return std::nullopt;
  value.number = *number;
  return value;
}

}  // namespace

std::string Synopsis(const CommandRow& row) {
  std::string text = row.name;
  for (const Parameter& parameter : row.parameters) text += " " + Shown(parameter);
  return text;
}

std::optional<ParsedCommand> ParseCommand(std::span<const CommandRow> table, const CommandLine& line,
                                          ScreenSize screen, std::string& error) {
  if (line.empty()) {
    error = "empty command";
    return std::nullopt;
  }
  const auto row = std::find_if(table.begin(), table.end(), [&](const CommandRow& r) { return Fits(r, line); });
  if (row == table.end()) {
    const bool known = std::any_of(table.begin(), table.end(),
                                   [&](const CommandRow& r) { return NameWords(r).front() == line.verb(); });
    error = known ? Usage(table, line.verb()) : "unknown command " + Echo(line.verb());
    return std::nullopt;
  }
  ParsedCommand parsed{&*row, {}};
  const size_t first = NameWords(*row).size() - 1;
  for (size_t i = 0; i < row->parameters.size(); ++i) {
    std::optional<ArgumentValue> value = Argument(*row, row->parameters[i], line, first + i, screen, error);
    if (!value) return std::nullopt;
    parsed.arguments.push_back(std::move(*value));
  }
  return parsed;
}

std::string CommandList(std::span<const CommandRow> table, const std::string& indent) {
  size_t width = 0;
  for (const CommandRow& row : table) width = std::max(width, Synopsis(row).size());
  std::string text;
  for (const CommandRow& row : table) {
    const std::string synopsis = Synopsis(row);
    text += indent + synopsis + std::string(width + 2 - synopsis.size(), ' ') + row.help + "\n";
  }
  return text;
}

}  // namespace snipnet
