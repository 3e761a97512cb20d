#include "backends/web/web_store_lease.h"

#include <emscripten/emscripten.h>

// The page's side, one object on Module: `lock` is what the browser answered
// (0 not yet, 1 held here, 2 held by another tab), `asked` that another tab
// has asked for the store since this one asked or let go, `release` lets the
// held lock go.
EM_JS(int, snipnet_store_lock_open, (void* lease), {
  if (!navigator.locks || !self.BroadcastChannel) return 0;
  const s = Module.snipnetStore = {lock : 0, asked : 0, lease : lease, channel : new BroadcastChannel('snipnet.store')};
  // The lock is held until the promise settles: for the tab's life, or until it gives the store up.
  s.take = function(lock) {
    if (!s.lease) return;
    s.lock = lock ? 1 : 2;
    return lock && new Promise(function(r) { s.release = r; });
  };
  s.channel.onmessage = function() {
    s.asked = 1;
    if (s.lock == 1 && document.hidden) Module._snipnet_store_asked_unseen(s.lease);
  };
  navigator.locks.request('snipnet.store', {ifAvailable : true}, s.take);
  return 1;
});

EM_JS(int, snipnet_store_lock_answer, (), {
  const s = Module.snipnetStore;
  return s.lock | s.asked << 2;
});

EM_JS(void, snipnet_store_lock_release, (), {
  const s = Module.snipnetStore;
  s.lock = 2;
  s.asked = 0;
  if (s.release) s.release();
});

// Queued behind the holder, never stealing: it is granted once the holder lets go.
EM_JS(void, snipnet_store_lock_claim, (), {
  const s = Module.snipnetStore;
  s.lock = s.asked = 0;
  navigator.locks.request('snipnet.store', s.take);
  s.channel.postMessage(1);
});

// Nothing to close where the lock was never asked for.
EM_JS(void, snipnet_store_lock_close, (), {
  const s = Module.snipnetStore;
  if (!s) return;
  s.lease = 0;
  s.channel.close();
  if (s.release) s.release();
});

namespace snipnet {
namespace {

constexpr int kLockBits = 3, kLockHeld = 1, kLockElsewhere = 2, kAsked = 4;

}  // namespace

std::unique_ptr<WebStoreLease> WebStoreLease::Open(std::ostream& errors) {
  std::unique_ptr<WebStoreLease> lease(new WebStoreLease());
  if (snipnet_store_lock_open(lease.get())) return lease;
  errors << "Snipnet: cannot lock the preference store in the browser's localStorage (this browser has no Web "
            "Locks); the game must not be open in two tabs meanwhile, or one tab's progress overwrites the other's\n";
  return nullptr;
}

WebStoreLease::~WebStoreLease() { snipnet_store_lock_close(); }

StoreLease::Change WebStoreLease::Poll() {
  if (state_ == State::Elsewhere) return Change::None;
  const int answer = snipnet_store_lock_answer();
  if (state_ == State::Held) return answer & kAsked ? Change::Asked : Change::None;
  switch (answer & kLockBits) {
    case kLockHeld:
      state_ = State::Held;
      return Change::Granted;
    case kLockElsewhere:  // only the first request, which does not wait, hears so
      state_ = State::Elsewhere;
      return Change::None;
  }
  return Change::None;  // not answered yet
}

void WebStoreLease::GiveUp() {
  if (state_ == State::Held) LetGo();
}

void WebStoreLease::Claim() {
  if (state_ != State::Elsewhere) return;
  snipnet_store_lock_claim();
  state_ = State::Claiming;
}

void WebStoreLease::LetGo() {
  snipnet_store_lock_release();
  state_ = State::Elsewhere;
}

}  // namespace snipnet

extern "C" {

// The page's script calls this when a hidden tab that holds the lock is asked for the store.
EMSCRIPTEN_KEEPALIVE void snipnet_store_asked_unseen(void* lease) {
  static_cast<const snipnet::WebStoreLease*>(lease)->AnswerUnseen();
}

}  // extern "C"
