/*
 * Reads the two word lists for board names, noting the longest word of each while checking it, so
 * that the length limit can be tested once for all pairings.
 */
#include "scenes/content/name_words_reader.h"

#include <algorithm>

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {
// "Adjective Animal 07": two spaces and two digits besides the words.
constexpr size_t kLongestWords = kMaxBoardName - 4;
constexpr size_t kMostWords = 256;

// Raises `longest` to the longest word's length; the caller starts it at 0.
std::vector<std::string> Words(const ContentEntry& list, size_t& longest) {
  std::vector<std::string> words;
  for (const ContentEntry& item : list.Items(kMostWords)) {
    std::string word = item.AsString();
    // The empty test is needed because all_of is true for an empty word.
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }))
      item.Fail("expected a word of letters");
    longest = std::max(longest, word.size());
    words.push_back(std::move(word));
  }
  if (words.empty()) list.Fail("the list is empty");
  return words;
}
}  // namespace

NameWords LoadNameWords(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"note", "adjectives", "animals"});
  size_t longestAdjective = 0, longestAnimal = 0;
  NameWords words;
  words.adjectives = Words(top.Member("adjectives"), longestAdjective);
  words.animals = Words(top.Member("animals"), longestAnimal);
  // The two longest words form the longest pairing, so if they fit, every other pair does too.
  if (longestAdjective + longestAnimal > kLongestWords)
    top.Fail("the longest adjective and the longest animal make a name longer than " +
             std::to_string(kMaxBoardName) + " characters");
  return words;
}

}  // namespace snipnet
