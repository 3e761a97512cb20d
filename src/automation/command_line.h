#pragma once
// Splitting and checking one automation command line.
#include <optional>
#include <string>
#include <vector>

namespace snipnet {

// A token of the line as an error quotes it: 'token', or its first bytes and
// its length when it is long ('abcd…' (268435456 bytes)), so that an answer
// stays short whatever the line held.
std::string Echo(const std::string& token);

class CommandLine {
 public:
  explicit CommandLine(const std::string& line);
  bool empty() const { return words_.empty(); }
  const std::string& verb() const { return words_.front(); }
  size_t argumentCount() const { return words_.size() - 1; }
  const std::string& argument(size_t i) const { return words_[i + 1]; }
  // The line's text from argument `from` on, for an argument that may hold
  // blanks (a path); empty when there is no such argument.
  std::string rest(size_t from) const;

  // A finite number within [lo, hi], or an error text naming the argument.
  std::optional<double> Number(size_t i, double lo, double hi, std::string& error) const;
  // The same within [lo, hi) when `hiIncluded` is false (a pixel on a screen hi wide).
  std::optional<double> Number(size_t i, double lo, double hi, bool hiIncluded, std::string& error) const;
  // A whole number within [lo, hi].
  std::optional<long> Whole(size_t i, long lo, long hi, std::string& error) const;

 private:
  bool Present(size_t i, std::string& error) const;
  std::string line_;
  std::vector<std::string> words_;
  std::vector<size_t> starts_;  // where each word begins in line_
};

}  // namespace snipnet
