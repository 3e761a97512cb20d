// The legacy value cipher: round trips, known answers under fixed keys, and
// every kind of text or key that cannot be deciphered.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "services/privacy.h"
#include "services/privacy_alphabet.h"

namespace snipnet {
namespace {

class PrivacyTest : public ::testing::Test {
 protected:
  EngineHost engine{MemoryServices(), 11};
  GameObject& holder = engine.AddRoot(engine.NewObject("privacy"));
  Privacy& privacy = holder.Add<Privacy>();

  // Stores the key positions for ID1..ID20.
  void StoreKey(const std::vector<int>& positions) {
    for (size_t j = 0; j < positions.size(); ++j)
      engine.prefs().SetInt("ID" + std::to_string(j + 1), positions[j]);
  }
};

size_t CharacterCount(const std::string& text) { return SplitCharacters(text).size(); }

TEST(PrivacyAlphabet, HoldsDistinctSingleCharactersWithDigitsMinusLatinAndCyrillic) {
  const auto& alphabet = PrivacyAlphabet();
  ASSERT_EQ(alphabet.size(), 155u);
  std::set<std::string_view> distinct(alphabet.begin(), alphabet.end());
  EXPECT_EQ(distinct.size(), alphabet.size());
  for (std::string_view entry : alphabet) {
    const auto chars = SplitCharacters(entry);
    ASSERT_EQ(chars.size(), 1u) << entry;
    EXPECT_NE(entry, " ");
  }
  const auto has = [&](std::string_view s) { return distinct.count(s) == 1; };
  for (char d = '0'; d <= '9'; ++d) EXPECT_TRUE(has(std::string(1, d)));
  EXPECT_TRUE(has("-"));
  for (char l = 'A'; l <= 'Z'; ++l) {
    EXPECT_TRUE(has(std::string(1, l)));
    EXPECT_TRUE(has(std::string(1, char(l - 'A' + 'a'))));
  }
  for (std::string_view cyr : {"А", "Ё", "Я", "а", "ё", "я", "Щ", "ъ"}) EXPECT_TRUE(has(cyr)) << cyr;
}

TEST_F(PrivacyTest, DecipheringUndoesEncipheringAndKeepsTheLength) {
  const std::vector<int> values = {0, 1, -1, 7, 42, -42, 99, 1000, 25750, -987654, 1234567890,
                                   INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX - 1};
  for (int key = 0; key < 5; ++key) {
    privacy.CreatePassword();
    for (int x : values) {
      const std::string enciphered = privacy.Crypt(x);
      EXPECT_EQ(CharacterCount(enciphered), std::to_string(x).size()) << x << " -> " << enciphered;
      EXPECT_EQ(privacy.EnCrypt(enciphered), x) << "key " << key << ": " << x << " -> " << enciphered;
    }
  }
}

TEST_F(PrivacyTest, KnownAnswersUnderFixedKeys) {
  struct Case {
    std::vector<int> key;
    int value;
    std::string enciphered;
  } cases[] = {
      // Every entry 1: each character moves by 2 (forward and reverse part).
      {std::vector<int>(20, 1), 0, "2"},
      {std::vector<int>(20, 1), -5, "B7"},
      // Every entry 154: 308 wraps to 153, the "_".
      {std::vector<int>(20, 154), 0, "_"},
      // Only the first (forward) and last (reverse) entries shift a one-character text.
      {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 7, "E"},
      // The second character uses entry 2 forward and entry 19 in reverse.
      {{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}, 10, "13"},
      // Cyrillic lies in the middle of the alphabet: 1 + 63 = 64 is "Б".
      {{63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, "Б"},
  };
  for (const auto& c : cases) {
    StoreKey(c.key);
    EXPECT_EQ(privacy.Crypt(c.value), c.enciphered) << c.value;
    EXPECT_EQ(privacy.EnCrypt(c.enciphered), c.value) << c.enciphered;
  }
}

TEST_F(PrivacyTest, WithoutAStoredKeyTheShiftIsZero) {
  EXPECT_EQ(privacy.Crypt(-305), "-305");
  EXPECT_EQ(privacy.EnCrypt("123"), 123);
  EXPECT_EQ(privacy.EnCrypt("-2147483648"), INT_MIN);
}

TEST_F(PrivacyTest, TextsThatCannotBeDecipheredGiveMinusOne) {
  // No key stored, so a text deciphers to itself: what is not a decimal int fails.
  const std::string twentyOne(21, '1');
  const char* cases[] = {
      "",              // the empty text is no int
      " ",             // space is outside the alphabet
      "1 2",           // ... also between valid characters
      "\xd9\xa1",      // an Arabic digit
      "\xc3\xa9",      // a Latin letter with accent
      "\xff",          // a byte that starts no character
      "1\xd0",         // a cut-off two-byte character
      "\xe2\x82",      // a cut-off three-byte character
      "12a",           // deciphers to letters
      "+5",            // a plus sign is not part of a decimal int here
      "--1",
      "2147483648",    // above the int range
      "-2147483649",   // below it
      "99999999999999999999",  // twenty characters, far out of range
  };
  for (const char* text : cases) EXPECT_EQ(privacy.EnCrypt(text), -1) << '"' << text << '"';
  EXPECT_EQ(privacy.EnCrypt(twentyOne), -1) << "longer than the key";
  EXPECT_EQ(privacy.EnCrypt(std::string(20, '1')), -1) << "twenty ones overflow";
  EXPECT_EQ(privacy.EnCrypt("00000000000000000001"), 1) << "twenty characters is the longest text";
}

TEST_F(PrivacyTest, KeyEntriesOutsideTheAlphabetSpoilOnlyTheTextsThatUseThem) {
  struct Case {
    int badEntry;  // 1-based key entry given a position outside the alphabet
    int position;
    std::string text;
    int expected;
  } cases[] = {
      {1, 155, "5", -1},       // first entry: every text uses it
      {1, -1, "5", -1},
      {1, INT_MIN, "5", -1},
      {20, INT_MAX, "5", -1},  // last entry: the reverse part of every text
      {3, 155, "123", -1},     // third entry: texts of three or more characters
      {3, 155, "12", 12},      // ... not shorter ones
      {3, 1000, "000000000000000012", -1},  // 18 characters reach it from the reverse end
  };
  for (const auto& c : cases) {
    StoreKey(std::vector<int>(20, 0));
    engine.prefs().SetInt("ID" + std::to_string(c.badEntry), c.position);
    EXPECT_EQ(privacy.EnCrypt(c.text), c.expected) << "ID" << c.badEntry << "=" << c.position << " " << c.text;
  }
  StoreKey(std::vector<int>(20, 0));
  engine.prefs().SetInt("ID1", 155);
  EXPECT_EQ(privacy.Crypt(5), Privacy::BlockString);
}

TEST_F(PrivacyTest, CreatedKeysStayBelowTheLastPositionAndDeletingRemovesOnlyThem) {
  std::set<int> drawn;
  for (int round = 0; round < 100; ++round) {
    privacy.CreatePassword();
    for (int j = 1; j <= Privacy::LengthPassword; ++j) {
      const std::string key = "ID" + std::to_string(j);
      ASSERT_TRUE(engine.prefs().HasKey(key));
      drawn.insert(engine.prefs().GetInt(key));
    }
  }
  EXPECT_GE(*drawn.begin(), 0);
  EXPECT_EQ(*drawn.rbegin(), 153) << "the last position, 154, is never drawn";
  EXPECT_GT(drawn.size(), 140u) << "positions are spread over the alphabet";

  engine.prefs().SetString("Money", "kept");
  privacy.DeletePassword();
  const auto all = engine.prefs().All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.begin()->first, "Money");
}

}  // namespace
}  // namespace snipnet
