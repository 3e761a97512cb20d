#pragma once
// The store's lease between the tabs of one browser: a Web Lock, held for the
// tab's life (the browser lets go when the tab closes or crashes). A tab that
// wants the store queues a request for the lock and says so on a
// BroadcastChannel; the holder hears it and, once it has saved and stopped
// writing, lets the lock go, which grants the queued request. No request ever
// steals the lock, so a holder never writes after losing it.
#include <functional>
#include <memory>
#include <ostream>

#include "platform/store_lease.h"

namespace snipnet {

class WebStoreLease final : public StoreLease {
 public:
  // Asks for the lock at once; the state is Deciding until the browser
  // answers. Nothing where the browser has no Web Locks or BroadcastChannel:
  // the store is then held alone, said in one line on `errors`.
  static std::unique_ptr<WebStoreLease> Open(std::ostream& errors);

  WebStoreLease(const WebStoreLease&) = delete;
  WebStoreLease& operator=(const WebStoreLease&) = delete;
  ~WebStoreLease() override;  // lets the lock go and stops hearing the other tabs

  State state() const override { return state_; }
  Change Poll() override;
  void GiveUp() override;
  void Claim() override;

  // Called when another tab asks while this one is hidden: a hidden tab gets
  // no frame to answer at, so `answer` must do what a frame does (see
  // EngineHost::AnswerStoreLease).
  void AnswerUnseenWith(std::function<void()> answer) { answerUnseen_ = std::move(answer); }
  void AnswerUnseen() const {
    if (answerUnseen_) answerUnseen_();
  }

 private:
  WebStoreLease() = default;
  void LetGo();

  std::function<void()> answerUnseen_;
  State state_ = State::Deciding;
};

}  // namespace snipnet
