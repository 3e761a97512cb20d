#pragma once
// The persistent key-value preference store. A missing key, or a key holding a
// value of another type, reads as 0, 0.0 or the empty text.
//
// The game always reads what it last wrote: the values live in memory, and
// each write is handed at once to the backend to keep. A write the backend
// cannot keep (a full disk, a store another program holds, a read-only file)
// never fails in the game: the value stays in memory, `saveProblem()` says
// why, and the next write hands over everything not yet kept, all together.
//
// Writes that belong together (a purchase, a banked batch of coins) go
// through `Atomically`, so the backend keeps all of them or none.
//
// A backend derives from PrefStore, passes what it holds to the constructor
// and implements `Keep`.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace snipnet {

enum class PrefType { Int, Float, String };

struct PrefValue {
  std::variant<int, float, std::string> value;
  PrefType type() const { return static_cast<PrefType>(value.index()); }
  bool operator==(const PrefValue&) const = default;
};

const char* PrefTypeName(PrefType t);  // "int", "float", "string"

// Changes handed to a backend: the new value of each key, or nothing for a deleted key.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

class PrefStore {
 public:
  // What becomes of a group of writes the backend could not keep.
  enum class IfNotKept {
    KeepInMemory,  // the game goes on with them; they are handed over again with the next write
    Undo,          // they are taken back: reads give what they gave before the group
  };

  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  std::map<std::string, PrefValue> All() const { return values_; }

  // Each is a group of one write, kept in memory when the backend fails.
  void SetInt(const std::string& key, int value) { Write(key, PrefValue{value}); }
  void SetFloat(const std::string& key, float value) { Write(key, PrefValue{value}); }
  void SetString(const std::string& key, const std::string& value) { Write(key, PrefValue{value}); }
  void DeleteKey(const std::string& key);

  // Runs `writes`, whose sets and deletes on this store the backend then keeps
  // all together or not at all. Groups nest: an inner group joins the outer
  // one, and the outermost call's `ifNotKept` decides. True when kept. If
  // `writes` throws, its writes are taken back and the exception goes on.
  bool Atomically(const std::function<void()>& writes, IfNotKept ifNotKept = IfNotKept::KeepInMemory);

  // Why the latest hand-over failed, in a few words; empty once one succeeds.
  const std::string& saveProblem() const { return problem_; }
  // True while some value lives only in memory.
  bool HasUnkeptWrites() const { return !unkept_.empty(); }
  // How many writes and groups the backend has refused so far, each counted
  // once (a retry through KeepPending is not a write): what the player's
  // actions could not save.
  int refusedWrites() const { return refusedWrites_; }

  // Hands over again everything not kept yet, as the next write would, so
  // saving resumes without one once the backend can keep it (the disk has
  // room, the lock has gone). True when nothing is left unkept.
  bool KeepPending() { return HandOver(); }

  // While another copy of the game holds the store (see platform/store_lease.h)
  // writes live in memory only: nothing is handed over, and no reason is given.
  void SuspendKeeping() { suspended_ = true; }
  bool keepingSuspended() const { return suspended_; }
  // Takes the store back: what the backend holds now replaces what was written
  // here meanwhile, and writes are handed over again.
  void ReadAfresh();

 protected:
  explicit PrefStore(std::map<std::string, PrefValue> kept = {}) : values_(std::move(kept)) {}

  // Keeps every change, all of them or none. Returns why, in a few words, when
  // they were not kept. Must not throw.
  virtual std::optional<std::string> Keep(const PrefChanges& changes) = 0;
  // Everything the backend holds, read again now (another copy of the game may
  // have written it), or nothing when it cannot be read. Must not throw.
  virtual std::optional<std::map<std::string, PrefValue>> ReadKept() = 0;

 private:
  void Write(const std::string& key, std::optional<PrefValue> value);
  bool HandOver();

  std::map<std::string, PrefValue> values_;  // what the game sees
  std::set<std::string> unkept_;             // keys whose value the backend has not kept yet
  int groupDepth_ = 0;
  int refusedWrites_ = 0;
  std::string problem_;
  bool suspended_ = false;
};

}  // namespace snipnet
