#pragma once
// What the theme market needs from the game controller: the money it pays
// with, the sound of a purchase and the lock keys new to the store. The
// market knows this table, never the controller; the game scene puts it on
// the canvas and fills it in. The market sells nothing without one.
#include <functional>

#include "platform/object.h"

namespace snipnet {

class Wallet : public Component {
 public:
  std::function<int()> countMoney;             // the money owned
  std::function<void(int price)> minusBuying;  // pays a price the balance covers, stored at once
  std::function<void()> reloadMoney;           // memory and labels back to the stored money
  std::function<void()> bought;                // a theme was bought: its sound
  std::function<void()> prefsStartGenerate2;   // creates the lock keys past the stored ones as "locked"

  int CountMoney() const { return countMoney ? countMoney() : 0; }
  void MinusBuying(int price) const {
    if (minusBuying) minusBuying(price);
  }
  void ReloadMoney() const {
    if (reloadMoney) reloadMoney();
  }
  void Bought() const {
    if (bought) bought();
  }
  void PrefsStartGenerate2() const {
    if (prefsStartGenerate2) prefsStartGenerate2();
  }
};

}  // namespace snipnet
