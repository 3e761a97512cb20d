#pragma once
// Which running copy of the game keeps the player's store. Two windows or two
// tabs of one player would otherwise each write what they hold over the
// other's progress (a purchase undone, a free theme), so only the copy that
// holds the store hands writes to it. Another copy shows that the game is open
// elsewhere and may ask for the store: the holder then saves what it holds,
// gives the store up and stops writing, and the asking copy reads the store
// afresh once it is granted. A holder that dies lets go with it.
//
// The engine drives a lease (Poll, GiveUp, the store's keeping); the game
// only reads its state and asks for the store (Claim).
namespace snipnet {

class StoreLease {
 public:
  enum class State {
    Deciding,   // not answered yet (a lock that answers later): nothing is written
    Held,       // this copy keeps the store
    Elsewhere,  // another copy keeps it: nothing is written
    Claiming,   // asked the holder to give it up, waiting: nothing is written
  };
  // What a Poll found.
  enum class Change {
    None,
    Asked,    // another copy asks for the store: save, then GiveUp
    Granted,  // the store is held here now: read it afresh
  };

  virtual ~StoreLease() = default;
  virtual State state() const = 0;
  // Cheap enough for every frame (a few microseconds, never a wait).
  virtual Change Poll() = 0;
  // Lets the store go to the copy that asked; the state becomes Elsewhere.
  virtual void GiveUp() = 0;
  // Asks for the store, when Elsewhere; the state becomes Claiming until a
  // Poll reports Granted.
  virtual void Claim() = 0;

  bool held() const { return state() == State::Held; }
};

// A store no other copy reaches (in memory, a test's, one that is never
// written): always held.
class SoleStoreLease final : public StoreLease {
 public:
  State state() const override { return State::Held; }
  Change Poll() override { return Change::None; }
  void GiveUp() override {}
  void Claim() override {}
};

}  // namespace snipnet
