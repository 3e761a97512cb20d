#pragma once
// Services for running without a window: nothing is played or shown; audio,
// reminders, clipboard and opened addresses are recorded for inspection.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace snipnet {

class HeadlessAppServices : public AppServices {
 public:
  std::string Clipboard() const override { return clipboard_; }
  void SetClipboard(const std::string& text) override { clipboard_ = text; }
  void OpenUrl(const std::string& address) override { openedUrls_.push_back(address); }
  std::string VersionText() const override;
  int DayOfYear() const override;
  void OverrideDayOfYear(int day) { dayOverride_ = day; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  std::string clipboard_;
  std::vector<std::string> openedUrls_;
  int dayOverride_ = 0;
};

// Keeps what each source was last asked to play; the engine's sound log has the history.
class RecordingAudioDevice : public AudioDevice {
 public:
  void Play(const AudioSource& source) override { ++plays_; last_[&source] = source.clip; }
  void VolumeChanged(const AudioSource&) override {}
  void Forget(const AudioSource& source) override { last_.erase(&source); }
  int plays() const { return plays_; }

 private:
  int plays_ = 0;
  std::map<const AudioSource*, AudioClipPtr> last_;
};

// A store that lives only as long as the process.
class MemoryPrefStore : public PrefStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  int GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override { values_[key] = {value}; }
  void SetFloat(const std::string& key, float value) override { values_[key] = {value}; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = {value}; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  std::map<std::string, PrefValue> All() const override { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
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

// Services with nothing persisted, for tests and benchmarks of the engine itself.
EngineServices MemoryServices();

}  // namespace snipnet
