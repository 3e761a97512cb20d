#pragma once
// Services for running without a window: nothing is played or shown; audio,
// reminders, clipboard and asks to notify are recorded for inspection.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/store_services.h"

namespace snipnet {

class HeadlessAppServices : public AppServices {
 public:
  std::string Clipboard() const override { return clipboard_; }
  void SetClipboard(const std::string& text) override { clipboard_ = text; }
  void OpenUrl(const std::string&) override {}  // no browser to open it in
  std::string VersionText() const override;
  void AskToNotify() override { ++notifyAsks_; }
  int notifyAsks() const { return notifyAsks_; }

 private:
  std::string clipboard_;
  int notifyAsks_ = 0;
};

// Keeps what each source was last asked to play; the engine's sound log has the history.
class RecordingAudioDevice : public AudioDevice {
 public:
  void Play(const AudioSource& source) override { ++plays_; last_[&source] = source.clip; }
  void VolumeChanged(const AudioSource&) override {}
  void Forget(const AudioSource& source) override { last_.erase(&source); }
  void SetPaused(bool paused) override { paused_ = paused; }
  int plays() const { return plays_; }
  bool paused() const { return paused_; }

 private:
  int plays_ = 0;
  bool paused_ = false;
  std::map<const AudioSource*, AudioClipPtr> last_;
};

// A store that lives only as long as the process. A test can make it refuse
// to keep writes, as a full disk would, and look at what it has kept.
class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  // Until `KeepAgain`, every hand-over fails with `why`.
  void RefuseToKeep(std::string why) { refusal_ = std::move(why); }
  void KeepAgain() { refusal_.reset(); }
  // What a backend would hold on disk.
  const std::map<std::string, PrefValue>& kept() const { return kept_; }

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;
  std::optional<std::map<std::string, PrefValue>> ReadKept() override { return kept_; }

 private:
  std::optional<std::string> refusal_;
  std::map<std::string, PrefValue> kept_;
};

class MemoryNotificationScheduler : public NotificationScheduler {
 public:
  void CancelAll() override { pending_.clear(); }
  void Schedule(double delaySeconds, const std::string& title, const std::string& message,
                Color color, ReminderIcon icon) override;
  std::vector<Reminder> Pending() const override { return pending_; }

 private:
  std::vector<Reminder> pending_;
};

// Headless services over `store`: the app services and audio above.
template <typename Scheduler>
EngineServices HeadlessServicesOver(StoreServices<Scheduler> store) {
  return EngineServicesOver(std::move(store), std::make_unique<HeadlessAppServices>(),
                            std::make_unique<RecordingAudioDevice>());
}

// Services with nothing persisted, for tests and benchmarks of the engine itself.
EngineServices MemoryServices();

}  // namespace snipnet
