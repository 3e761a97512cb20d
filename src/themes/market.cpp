#include "themes/market.h"

#include <algorithm>

#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"
#include "themes/data.h"

namespace snipnet {
namespace {
constexpr double kFirstRepaintSeconds = 1;
constexpr const char* kOpened = "opened";
constexpr float kRefusedPopSeconds = 0.35f;

void Paint(const Ref<Image>& marker, Color color) {
  if (Image* image = marker.get()) image->color = color;
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void Market::Start() {
  lengthSelects = int(selects.size());
  // A theme the content added since the store was made has no lock key, and
  // a lock without one reads as open: the locks past the stored ones are
  // written locked (all of them on a first launch).
  if (LocksStored() < locks.size())
    if (const Wallet* wallet = menu.get()) wallet->PrefsStartGenerate2();
  LocksSet();
  StartRoutine(Clock::Game, kFirstRepaintSeconds, [this] { Sel(); });
}

void Market::Sel() {
  selectUnlock = engine().prefs().GetInt(pref_keys::kColorSelectTheme);
  selectLock = -1;
  UpdateColors();
}

void Market::LocksSet() {
  const PrefStore& prefs = engine().prefs();
  for (size_t i = 0; i < locks.size(); ++i)
    Show(locks[i], prefs.GetString(LockKey(int(i))) == pref_keys::kLocked);
}

size_t Market::LocksStored() const {
  const PrefStore& prefs = engine().prefs();
  for (size_t i = locks.size(); i > 0; --i)
    if (prefs.HasKey(LockKey(int(i - 1)))) return i;
  return 0;
}

bool Market::Owns(int theme) const {
  return theme == 0 || engine().prefs().GetString(LockKey(theme - 1)) != pref_keys::kLocked;
}

void Market::UpdateColors() {
  const Data* d = data.get();
  const ColorsGame t = d ? d->GetColors() : ColorsGame{};
  const int count = std::min(lengthSelects, int(selects.size()));
  for (int i = 0; i < count; ++i) Paint(selects[size_t(i)], t.colorLinesBackground);
  if (selectLock >= 0 && selectLock < count) Paint(selects[size_t(selectLock)], t.colorGraphs);
  // Painted last: the active theme's mark wins a shared slot.
  if (selectUnlock >= 0 && selectUnlock < count) Paint(selects[size_t(selectUnlock)], t.colorLines);
}

void Market::Select(int id) {
  selectUnlock = id;
  selectLock = -1;
  UpdateColors();
}

void Market::SelectLock(int id) {
  selectLock = id == selectLock ? -1 : id;
  UpdateColors();
}

void Market::ButLock(int id) {
  if (id == select)
    Disable();
  else
    Enable(id);
}

void Market::Enable(int id) {
  select = id;
  if (Text* label = sale.get())
    label->text = id >= 0 && size_t(id) < sales.size() ? std::to_string(sales[size_t(id)]) : "";
  Show(buy, true);
}

void Market::Disable() {
  select = -1;
  Show(buy, false);
}

void Market::Buy() {
  // The buy control only shows with a lock chosen; a stale press buys nothing.
  if (select < 0 || size_t(select) >= sales.size()) return;
  const Wallet* wallet = menu.get();
  if (!wallet) return;
  const int lockIndex = select;
  const int price = sales[size_t(lockIndex)];
  if (price > wallet->CountMoney()) {
    // Not enough money: the price jumps, so the press is seen to be refused.
    if (const Text* label = sale.get()) engine().effects().PopLabel(label->gameObject(), kRefusedPopSeconds);
    return;
  }
  // The money, the lock, the spending and the active theme are kept all
  // together or not at all; a purchase the store cannot keep did not happen.
  PrefStore& prefs = engine().prefs();
  const bool kept = prefs.Atomically(
      [&] {
        wallet->MinusBuying(price);
        prefs.SetString(LockKey(lockIndex), kOpened);
        prefs.SetInt(pref_keys::kRemoveMoney, SaturatingAdd(ReadReachable(prefs, pref_keys::kRemoveMoney), price));
        prefs.SetInt(pref_keys::kColorSelectTheme, lockIndex + 1);
      },
      PrefStore::IfNotKept::Undo);
  if (!kept) {
    wallet->ReloadMoney();
    return;  // the panel stays, so the player can try again
  }
  wallet->Bought();
  if (Data* d = data.get()) d->SetColors(lockIndex + 1);
  LocksSet();
  Show(buy, false);
}

}  // namespace snipnet
