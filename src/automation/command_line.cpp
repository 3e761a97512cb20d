/*
 * Cuts one automation line into words and checks single arguments of it on request. The
 * constructor keeps the line, its words and the place where each word begins. The checks read the
 * words, while rest() goes back to the line itself, because a path may hold blanks. A check that
 * fails returns nullopt and puts the refusal in `error`. verb() and argumentCount() need at least
 * one word, so a caller asks empty() first, as ParseCommand does.
 */
#include "automation/command_line.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace snipnet {

CommandLine::CommandLine(const std::string& line) : line_(line) {
  // Words are split where a stream's >> splits them, at any blank.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = 0; at < line.size();) {
    if (blank(line[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && !blank(line[end])) ++end;
    // starts_ and words_ grow together, so starts_[k] is the offset of words_[k]; rest() relies on
    // that.
    starts_.push_back(at);
    words_.push_back(line.substr(at, end - at));
    at = end;
  }
}

std::string CommandLine::rest(size_t from) const {
  if (from >= argumentCount()) return {};
  // The verb is word 0, hence the + 1. For "replay save my  file" rest(1) starts at word 2 and
  // gives "my  file", inner blanks kept.
  const size_t start = starts_[from + 1];
  const size_t end = line_.find_last_not_of(" \t\r\n");
  return line_.substr(start, end - start + 1);
}

std::string Echo(const std::string& token) {
  constexpr size_t kShown = 40;
  if (token.size() <= kShown) return "'" + token + "'";
  size_t cut = kShown;
  // Cut before a character, not inside one.
  while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
  return "'" + token.substr(0, cut) + "\u2026' (" + std::to_string(token.size()) + " bytes)";
}

bool CommandLine::Present(size_t i, std::string& error) const {
  if (i < argumentCount()) return true;
  error = verb() + ": missing argument " + std::to_string(i + 1);
  return false;
}

namespace {
// Plain decimal notation only: an optional sign, digits with an optional
// fraction, an optional decimal exponent. strtod alone would also take hex
// ("0x1p3"), "inf" and "nan", and leading blanks.
bool IsDecimal(const std::string& s) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." and "+" do not.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}
}  // namespace

std::optional<double> CommandLine::Number(size_t i, double lo, double hi, std::string& error) const {
  return Number(i, lo, hi, true, error);
}

std::optional<double> CommandLine::Number(size_t i, double lo, double hi, bool hiIncluded,
                                          std::string& error) const {
  if (!Present(i, error)) return std::nullopt;
  const std::string& s = argument(i);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // refuse a good number.
  errno = 0;
  const double v = IsDecimal(s) ? std::strtod(s.c_str(), &end) : 0;
  if (!IsDecimal(s) || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) {
    error = verb() + ": " + Echo(s) + " is not a number";
    return std::nullopt;
  }
  // With hi = 1080 excluded, 1079.5 passes and 1080 is refused.
  if (v < lo || v > hi || (!hiIncluded && v == hi)) {
    std::ostringstream m;
    m << verb() << ": " << Echo(s) << " is out of range [" << lo << ", " << hi << (hiIncluded ? "]" : ")");
    error = m.str();
    return std::nullopt;
  }
  return v;
}

std::optional<long> CommandLine::Whole(size_t i, long lo, long hi, std::string& error) const {
  if (!Present(i, error)) return std::nullopt;
  const std::string& s = argument(i);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "8.0" or "8x" leaves `end` short of the
  // word's end and is refused.
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) {
    error = verb() + ": " + Echo(s) + " is not a whole number";
    return std::nullopt;
  }
  if (v < lo || v > hi) {
    error = verb() + ": " + Echo(s) + " is out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]";
    return std::nullopt;
  }
  return v;
}

}  // namespace snipnet
