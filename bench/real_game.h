#pragma once
// The real game, headless, with a game running on a fresh store whose player
// has been through the tutorial, and its network grown by splits as cuts grow
// it: a swipe's worth of splits, then a frame, so replaced segments go at the
// end of each frame and the nodes drift in the game's box at the game's speed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "automation/session.h"
#include "backends/store/sqlite/open_store.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"

namespace snipnet::bench {

// A store file of its own, removed when the game ends.
class FreshStore {
 public:
  FreshStore() : path_("/tmp/snipnet_bench_" + std::to_string(getpid()) + "_" + std::to_string(next_++) + ".sqlite3") {
    std::remove(path_.c_str());
    OpenedStore s = OpenStore(path_, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");  // the tutorial has been played
  }
  ~FreshStore() {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((path_ + suffix).c_str());
  }
  FreshStore(const FreshStore&) = delete;
  FreshStore& operator=(const FreshStore&) = delete;
  const std::string& path() const { return path_; }

 private:
  static inline int next_ = 0;
  std::string path_;
};

class RealGame {
 public:
  RealGame() : session_(Options(store_)) {
    Expect("wait 3.6");
    Expect("press play");
    Expect("wait 0.5");
  }

  EngineHost& engine() { return session_.engine(); }
  Lines& lines() {
    GameObject* root = engine().FindWithTag("Graphs");
    Lines* l = root ? root->Get<Lines>() : nullptr;
    if (!l) throw std::runtime_error("no network in the game scene");
    return *l;
  }
  size_t segments() { return lines().lineRendererIds.size(); }

  // Splits `count` random segments, as one collection window does.
  void Cut(int count) {
    Lines& l = lines();
    Random& random = engine().random();
    for (int i = 0; i < count; ++i) l.ReBuildLine(random.Range(0, int(l.lineRendererIds.size())));
  }
  void GrowTo(size_t wanted) {
    while (segments() < wanted) {
      Cut(20);
      Frames(1);
    }
    Frames(120);  // the new nodes start and spread over the box
  }
  void Frames(int n) { Expect("frames " + std::to_string(n)); }
  void Expect(const std::string& command) {
    const auto answer = session_.Command(command);
    if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
  }

 private:
  static SessionOptions Options(const FreshStore& store) {
    SessionOptions o;
    o.prefsPath = store.path();
    return o;
  }
  FreshStore store_;
  AutomationSession session_;
};

}  // namespace snipnet::bench
