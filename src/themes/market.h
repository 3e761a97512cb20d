#pragma once
// The theme market: which themes are still locked, the markers of the active
// theme and of the locked theme being looked at, the buy panel and the
// purchase itself. Lock index i sells theme i + 1 and is stored under "Lock<i>".
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"
#include "themes/wallet.h"

namespace snipnet {

class Data;

class Market : public Behaviour {
 public:
  std::vector<Ref<GameObject>> locks;  // lock overlay per lock index (theme i + 1)
  std::vector<Ref<Image>> selects;     // marker per theme slot, slot k = theme k
  std::vector<int> sales;              // price of lock index i (content/themes.json)
  Ref<GameObject> buy;                 // the buy panel
  Ref<Text> sale;                      // price label on the buy panel
  Ref<Wallet> menu;                    // the game controller, as far as the market pays through it
  Ref<Data> data;

  // Written by Data when a theme is applied and by the menu when the market closes.
  int select = -1;        // lock index chosen for purchase, -1 for none
  int selectUnlock = 0;   // slot marked as the active theme, -1 for none
  int selectLock = -1;    // slot marked as the locked theme looked at, -1 for none

  void Start() override;

  void Select(int id);      // mark slot `id` as the active one
  void SelectLock(int id);  // mark, or unmark when marked, slot `id` as looked at
  void ButLock(int id);     // press on lock `id`: toggle the buy panel for it
  void Enable(int id);      // show the buy panel with the price of lock `id`
  void Disable();           // hide the buy panel and forget the chosen lock
  void Buy();               // buy the chosen lock when the money suffices
  void LocksSet();          // show each lock overlay exactly while its key reads "locked"
  void UpdateColors();      // repaint the slot markers from the active theme
  // Theme 0 is everyone's; theme k is owned unless lock k - 1 reads "locked" (a lock
  // without a key below the highest stored one shows no overlay either, so its
  // theme counts as open).
  bool Owns(int theme) const;
  // One past the highest lock index whose key is stored; the locks from there on
  // are new to the store and are written locked at start.
  size_t LocksStored() const;

  static std::string LockKey(int lockIndex) { return "Lock" + std::to_string(lockIndex); }

 private:
  void Sel();
  int lengthSelects = 0;
};

}  // namespace snipnet
