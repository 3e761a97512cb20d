// The notice that progress cannot be saved, over a store whose backend the
// test makes refuse: one notice per problem, short, gone once saving works.
#include <gtest/gtest.h>

#include "game/save_notice.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"

namespace snipnet {
namespace {

struct NoticeScene {
  MemoryPrefStore* prefs = nullptr;
  std::unique_ptr<Engine> engine;
  GameObject* label = nullptr;

  NoticeScene() {
    EngineServices services = MemoryServices();
    auto store = std::make_unique<MemoryPrefStore>();
    prefs = store.get();
    services.prefs = std::move(store);
    engine = std::make_unique<Engine>(std::move(services));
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

TEST(SaveNotice, OneShortNoticePerProblemHiddenOnceSavingWorks) {
  NoticeScene s;
  EXPECT_FALSE(s.shown());

  s.prefs->RefuseToKeep("the disk is full");
  s.prefs->SetInt("Money", 10);
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.text(), "Progress cannot be saved:\nthe disk is full");

  // More failing writes of the same kind bring no new notice, and it goes.
  s.Run(3);
  s.prefs->SetInt("Money", 11);
  s.Run(3.1);
  EXPECT_FALSE(s.shown());
  s.prefs->SetInt("Money", 12);
  s.Run(0.1);
  EXPECT_FALSE(s.shown());

  // Another reason is a new notice.
  s.prefs->RefuseToKeep("another program is using the store");
  s.prefs->SetInt("Money", 13);
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.text(), "Progress cannot be saved:\nanother program is using the store");

  // Saving works again: the notice goes at once, and the next failure shows again.
  s.prefs->KeepAgain();
  s.prefs->SetInt("Money", 14);
  s.Run(0.1);
  EXPECT_FALSE(s.shown());
  EXPECT_EQ(s.prefs->kept().at("Money"), PrefValue{14});
  s.prefs->RefuseToKeep("another program is using the store");
  s.prefs->SetInt("Money", 15);
  s.Run(0.1);
  EXPECT_TRUE(s.shown());
}

}  // namespace
}  // namespace snipnet
