/*
 * Builds a one-scene engine with a command session on top, so a test can send a line of text and
 * compare the JSON answer with what the scene's own callbacks counted. The constructor registers
 * the scene, loads it and runs a frame of zero length before it creates the session. The callbacks
 * and Probe point back into the fixture, so it has to stay where it was built.
 */
#pragma once
// A small scene for exercising the automation grammar without the game.
#include <memory>

#include "automation/session.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"

namespace snipnet::testing {

struct Counters {
  int clicks = 0, downs = 0, beginDrags = 0, drags = 0, ups = 0, focusGained = 0, focusLost = 0;
  bool backSeen = false;
};

class Probe : public Behaviour {
 public:
  explicit Probe(Counters& c) : c_(c) {}
  // The flag latches: once a frame has seen the key held it stays true after the release, so a
  // test can check it late.
  void Update() override { c_.backSeen = c_.backSeen || engine().input().backHeld(); }
  void OnFocus(bool gained) override { ++(gained ? c_.focusGained : c_.focusLost); }

 private:
  Counters& c_;
};

inline GameObject& AddUi(Engine& e, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  auto o = e.NewObject(name);
  o->setLocalPosition({pos.x, pos.y, 0});
  o->Add<UiRect>(size);
  o->Add<Image>();
  return parent.AddChild(std::move(o));
}

// Canvas at 100 layout units per world unit on a 1000 x 2000 pixel screen:
// 200 pixels per world unit, so one layout unit is 2 pixels.
struct AutomationFixture {
  // Declared before the engine and so destroyed after it: the scene's callbacks refer to these
  // counts for as long as the engine lives.
  Counters counters;
  EngineHost engine{MemoryServices(), 7};
  HeadlessDriver driver;
  std::unique_ptr<AutomationSession> session;

  AutomationFixture() {
    engine.SetScreenSize(1000, 2000);
    engine.RegisterScene(0, [this](Engine& e) {
      auto canvas = e.NewObject("canvas");
      canvas->setTag("Canvas");
      canvas->Add<Canvas>();
      canvas->setLocalScale({0.01f, 0.01f, 1});
      canvas->Add<Probe>(counters);
      GameObject& root = e.AddRoot(std::move(canvas));
      // 500 x 1000 layout units at 2 pixels each fill the whole 1000 x 2000 screen.
      auto& area = AddUi(e, root, "area", {0, 0}, {500, 1000});
      auto& touch = area.Add<TouchSurface>();
      touch.onPointerDown = [this] { ++counters.downs; };
      touch.onBeginDrag = [this] { ++counters.beginDrags; };
      touch.onDrag = [this] { ++counters.drags; };
      touch.onPointerUp = [this] { ++counters.ups; };
      auto& btn = AddUi(e, root, "btn", {100, 200}, {100, 50});
      auto& src = btn.Add<AudioSource>("audioSource2");
      auto clip = std::make_shared<AudioClip>();
      clip->name = "coinCollectSound";
      clip->samples.assign(100, 0.0f);
      src.clip = clip;
      btn.Add<Button>().onClick = [this, &src] {
        ++counters.clicks;
        src.Play();
      };
      auto& hidden = AddUi(e, root, "hiddenBtn", {-100, 200}, {100, 50});
      hidden.Add<Button>();
      hidden.SetActive(false);
      auto& under = AddUi(e, root, "under", {0, -200}, {100, 50});
      under.Add<Button>();
      // Shares the centre of 'under', is twice its size and is added after it, so it lies on top
      // and a press there is refused.
      AddUi(e, root, "cover", {0, -200}, {200, 100});
      auto& label = AddUi(e, root, "label", {0, 400}, {300, 80});
      label.Add<Text>().text = "hello";
      auto& anim = root.Add<Animator>("menu");
      anim.AddBool("isMarket");
      auto tagged = e.NewObject("node");
      tagged->setTag("Graphs");
      e.AddRoot(std::move(tagged));
    });
    engine.LoadScene(0);
    engine.Frame(0);
    session = std::make_unique<AutomationSession>(engine, driver);
  }

  nlohmann::json Do(const std::string& line) { return session->Command(line); }
};

}  // namespace snipnet::testing
