/*
 * Reads the stored preference item and decides what the session plays with and whether it may
 * write. A good item passes straight through and a newer one is played but refused writes. The
 * other kinds are copied aside first and only then removed or replaced, so a failed copy leaves
 * the original in place.
 */
#include "backends/store/key_value/item_intake.h"

#include "backends/store/key_value/stored_item.h"

namespace snipnet {
namespace {

// Copies the item to the first free "snipnet.prefs.corrupt-N"; nothing when
// the storage refused the copy.
std::optional<std::string> CopyAside(KeyValueStorage& storage, const std::string& text) {
  std::string aside;
  // The empty name forces the first round, then numbers are tried until one is free: with
  // corrupt-1 and corrupt-2 present, the copy becomes corrupt-3. Earlier copies are thus never
  // overwritten.
  for (int n = 1; aside.empty() || storage.Get(aside); ++n) {
    aside = std::string(kPrefsItem) + ".corrupt-" + std::to_string(n);
  }
  if (!storage.Set(aside, text)) return std::nullopt;
  return aside;
}

}  // namespace

ItemIntake TakeInItem(KeyValueStorage& storage, const std::string& where, std::ostream& errors) {
  using Kind = StoredItem::Kind;
  const auto text = storage.Get(kPrefsItem);
  StoredItem item = ReadStoredItem(text);
  // Only the values and the text are moved out; item.kind and item.why are still read below.
  ItemIntake intake{std::move(item.values), std::move(item.kept), std::nullopt};
  const std::string named = std::string(kPrefsItem) + " in " + where;
  if (item.kind == Kind::Store) return intake;
  if (item.kind == Kind::Newer) {
    errors << "Snipnet: the preference store " << named << " was written by a newer version of Snipnet (" << item.why
           << "); playing with the progress stored there, but it is left as it is, so " << kNothingSaved << "\n";
    intake.refusal = "the store is from a newer version of Snipnet";
    return intake;
  }
  const bool damaged = item.kind == Kind::Damaged;
  const auto aside = CopyAside(storage, *text);
  if (!aside) {
    errors << "Snipnet: cannot keep preferences at " << named << " (it "
           << (damaged ? "is unreadable: " : "has unreadable entries: ") << item.why
           << ", and it could not be copied aside); "
           << (damaged ? "using an in-memory store, so " : "playing with the entries that read, but ") << kNothingSaved
           << "\n";
    // The intake still carries the values that were read; the refusal only stops writing.
    intake.refusal = "the store is damaged";
    return intake;
  }
  if (damaged) {
    storage.Remove(kPrefsItem);
    errors << "Snipnet: the preference store " << named << " was unreadable (" << item.why << "); moved it to "
           << *aside << " and started a fresh store\n";
  } else {
    // Refused now (the copy took the room), the next write stores it instead.
    storage.Set(kPrefsItem, intake.kept);
    errors << "Snipnet: the preference store " << named << " had unreadable entries (" << item.why
           << "); copied it to " << *aside << " and went on with the entries that read\n";
  }
  return intake;
}

}  // namespace snipnet
