#pragma once
// The cipher of the first storage version, which kept the best score and the
// money as enciphered text: a per-character shift (Vigenere type) over the
// game's own alphabet, keyed by twenty alphabet positions kept in the store
// under "ID1" .. "ID20". Only deciphering is used now, by the store upgrade.
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace snipnet {

class Privacy : public Behaviour {
 public:
  // What the cipher yields when a character cannot be enciphered.
  static constexpr std::string_view BlockString = "< : >";
  static constexpr int LengthPassword = 20;

  Privacy();

  // Draws a new key and stores it.
  void CreatePassword();
  void DeletePassword();
  // Enciphers the decimal text of `count`; the result has as many characters.
  std::string Crypt(int count) const;
  // The int that `cryptText` enciphers, or -1 when it cannot be deciphered:
  // a character outside the alphabet (text or key), a text longer than the
  // key, a stored key entry outside the alphabet, or a deciphered text that
  // is not a decimal int in the int range (the empty text included).
  int EnCrypt(const std::string& cryptText) const;

 private:
  // The key text: one character per stored key entry; an entry outside the
  // alphabet reads as a space, which no text can be shifted by.
  std::string GetPassword() const;
  int SearchDict(std::string_view cont) const;
  int Stabilization(int w) const;
  // Shifts each character of `text` back (isEncrypt) or forward by the key
  // character at the same position; BlockString when one cannot be shifted.
  // A key shorter than the text also gives BlockString.
  std::string VishenerCrypt(std::string_view text, std::string_view password, bool isEncrypt) const;

  std::vector<std::string> dict;
};

// Splits UTF-8 text into characters. A byte that does not start a well-formed
// sequence becomes a character of its own (one that no alphabet holds).
std::vector<std::string> SplitCharacters(std::string_view text);

}  // namespace snipnet
