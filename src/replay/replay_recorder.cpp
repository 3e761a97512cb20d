#include "replay/replay_recorder.h"

#include <cmath>

#include "platform/engine_host.h"
#include "replay/replay_format.h"

namespace snipnet {
namespace {
// Reserved at each scene load: a long game's inputs, so that recording does not allocate as it goes.
constexpr size_t kReservedEvents = 16384;
// A value longer than this is not what a game reads; it stays out of the replay.
constexpr size_t kMaxSnapshotText = 1024;
// The store keeps two games at most, each no larger than this (an hour of
// brisk play): the page's store writes its whole item at every change.
constexpr size_t kMaxKeptBytes = 48 * 1024;
}  // namespace

std::optional<Replay> KeptReplay(const PrefStore& prefs, WatchedGame which, uint64_t contentFingerprint,
                                 std::string& error) {
  const std::optional<std::string> bytes =
      Base64UrlDecode(prefs.GetString(which == WatchedGame::Best ? kReplayBestKey : kReplayLastKey));
  if (!bytes || bytes->empty()) {
    error = "no game is kept";
    return std::nullopt;
  }
  return DecodeReplay(*bytes, contentFingerprint, error);
}

ReplayRecorder::ReplayRecorder(uint64_t contentFingerprint, int gameScene)
    : content_(contentFingerprint), gameScene_(gameScene) {
  replay_.events.reserve(kReservedEvents);
}

void ReplayRecorder::SceneLoaded(const EngineHost& engine, int buildIndex, const SceneStart& start) {
  recording_ = buildIndex == gameScene_;
  if (!recording_) return;
  base_ = engine.time().frame();
  Replay& r = replay_;
  r.content = content_;
  r.start = start;
  r.width = engine.camera().pixelWidth();
  r.height = engine.camera().pixelHeight();
  r.date = engine.app().Today();
  r.dayOfYear = engine.app().DayOfYear();
  const Input& input = engine.input();
  r.pointerX = int(std::lround(input.pointerPosition().x));
  r.pointerY = int(std::lround(float(r.height) - input.pointerPosition().y));
  r.pointerHeld = input.pointerHeld();
  r.backHeld = input.backHeld();
  r.store.clear();
  for (const auto& [key, value] : engine.prefs().All()) {
    if (KeptOutOfReplays(key)) continue;
    if (value.type() == PrefType::String && std::get<std::string>(value.value).size() > kMaxSnapshotText) continue;
    r.store.emplace_back(key, value);
  }
  r.events.clear();
  r.frames = 0;
  r.outcome = {};
}

void ReplayRecorder::Add(long frame, ReplayEvent::Kind kind, int x, int y) {
  if (!recording_) return;
  replay_.events.push_back({frame - base_, kind, x, y});
}

void ReplayRecorder::Pointer(long frame, PointerPhase phase, Vec2 pixel) {
  const auto kind = phase == PointerPhase::Down ? ReplayEvent::Kind::Down
                    : phase == PointerPhase::Up ? ReplayEvent::Kind::Up
                                                : ReplayEvent::Kind::Move;
  Add(frame, kind, int(std::lround(pixel.x)), int(std::lround(pixel.y)));
}

void ReplayRecorder::Back(long frame, bool held) {
  Add(frame, held ? ReplayEvent::Kind::BackDown : ReplayEvent::Kind::BackUp);
}

void ReplayRecorder::Focus(long frame, bool gained) {
  Add(frame, gained ? ReplayEvent::Kind::FocusGained : ReplayEvent::Kind::FocusLost);
}

void ReplayRecorder::ScreenSize(long frame, int width, int height) {
  Add(frame, ReplayEvent::Kind::ScreenSize, width, height);
}

std::optional<Replay> ReplayRecorder::Current(const EngineHost& engine) const {
  if (!recording_) return std::nullopt;
  Replay r = replay_;
  r.frames = engine.time().frame() - base_;
  // Inputs queued for a frame that has not run yet are not part of it.
  std::erase_if(r.events, [&](const ReplayEvent& e) { return e.frame > r.frames; });
  return r;
}

void ReplayRecorder::GameEnded(EngineHost& engine, const GameOutcome& outcome, const GameLoss&) {
  std::optional<Replay> r = Current(engine);
  if (!r) return;
  r->outcome = outcome;
  const std::string bytes = EncodeReplay(*r);
  lastEnded_ = std::move(r);
  // A game too long to keep is still kept in memory for this run.
  if (bytes.size() > kMaxKeptBytes) return;
  PrefStore& prefs = engine.prefs();
  const std::string text = Base64UrlEncode(bytes);
  prefs.SetString(kReplayLastKey, text);
  if (!prefs.HasKey(kReplayBestKey) || outcome.score > prefs.GetInt(kReplayBestScoreKey)) {
    prefs.Atomically([&] {
      prefs.SetString(kReplayBestKey, text);
      prefs.SetInt(kReplayBestScoreKey, outcome.score);
    });
  }
}

}  // namespace snipnet
