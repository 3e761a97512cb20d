// The notice that progress cannot be saved, over a store whose backend the
// test makes refuse: one short notice per refused write, gone once saving works.
#include <gtest/gtest.h>

#include "backends/headless/headless_services.h"
#include "game/save_notice.h"
#include "platform/engine_host.h"

namespace snipnet {
namespace {

struct NoticeScene {
  MemoryPrefStore* prefs = nullptr;
  std::unique_ptr<EngineHost> engine;
  GameObject* label = nullptr;

  NoticeScene() {
    EngineServices services = MemoryServices();
    auto store = std::make_unique<MemoryPrefStore>();
    prefs = store.get();
    services.prefs = std::move(store);
    engine = std::make_unique<EngineHost>(std::move(services));
    label = &engine->AddRoot(engine->NewObject("saveNotice"));
    Text& text = label->Add<Text>();
    label->SetActive(false);
    engine->AddRoot(engine->NewObject("SaveNotice")).Add<SaveNotice>().label = &text;
    Run(0.1);
  }
  void Run(double seconds) {
    for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) engine->Frame(0.02);
  }
  bool shown() const { return label->activeSelf(); }
  std::string text() const { return label->Get<Text>()->text; }
};

TEST(SaveNotice, EveryRefusedWriteShowsAShortNoticeHiddenOnceSavingWorks) {
  NoticeScene s;
  EXPECT_FALSE(s.shown());

  s.prefs->RefuseToKeep("the disk is full");
  s.prefs->SetInt("Money", 10);
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.text(), "Progress cannot be saved:\nthe disk is full");

  // The notice is short; the store's own retries meanwhile bring it back no more.
  s.Run(6.1);
  EXPECT_FALSE(s.shown());
  EXPECT_TRUE(s.prefs->HasUnkeptWrites());

  // Each write refused later shows it again, though the reason is the same:
  // a refused purchase must never pass without a word.
  for (int money : {11, 12}) {
    SCOPED_TRACE(money);
    s.prefs->SetInt("Money", money);
    s.Run(0.1);
    EXPECT_TRUE(s.shown());
    s.Run(6.1);
    EXPECT_FALSE(s.shown());
  }
  s.prefs->RefuseToKeep("another program is using the store");
  EXPECT_FALSE(s.prefs->Atomically([&] { s.prefs->SetInt("Money", 13); }, PrefStore::IfNotKept::Undo));
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.text(), "Progress cannot be saved:\nanother program is using the store");

  // The store keeps again: within a second what was pending is saved without
  // another write, and the notice goes at once.
  s.prefs->KeepAgain();
  s.Run(1.1);
  EXPECT_FALSE(s.shown());
  EXPECT_FALSE(s.prefs->HasUnkeptWrites());
  EXPECT_EQ(s.prefs->kept().at("Money"), PrefValue{12});
  s.prefs->RefuseToKeep("another program is using the store");
  s.prefs->SetInt("Money", 15);
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
}

}  // namespace
}  // namespace snipnet
