#pragma once
// The store's lease between the tabs of one browser: a Web Lock, held for the
// tab's life (the browser lets go when the tab closes or crashes). A tab that
// wants the store queues a request for the lock and says so on a
// BroadcastChannel; the holder hears it and, once it has saved and stopped
// writing, lets the lock go, which grants the queued request. No request ever
// steals the lock, so a holder never writes after losing it.
#include <memory>
#include <ostream>

#include "platform/prefs.h"
#include "platform/store_lease.h"

namespace snipnet {

class WebStoreLease final : public StoreLease {
 public:
  // Asks for the lock at once; the state is Deciding until the browser
  // answers. Where the browser has no Web Locks or BroadcastChannel, the store
  // is held alone, said in one line on `errors`. `prefs` is the store the
  // lease guards: a hidden tab, which runs no frames, gives it up itself.
  static std::unique_ptr<StoreLease> Open(PrefStore& prefs, std::ostream& errors);

  WebStoreLease(const WebStoreLease&) = delete;
  WebStoreLease& operator=(const WebStoreLease&) = delete;
  ~WebStoreLease() override;  // lets the lock go and stops hearing the other tabs

  State state() const override { return state_; }
  Change Poll() override;
  void GiveUp() override;
  void Claim() override;

  // Another tab asked while this one was hidden: it saves, stops writing and
  // lets go as the engine would at its next frame, which a hidden tab does not get.
  void GiveUpUnseen();

 private:
  explicit WebStoreLease(PrefStore& prefs) : prefs_(prefs) {}
  void LetGo();

  PrefStore& prefs_;
  State state_ = State::Deciding;
};

}  // namespace snipnet
