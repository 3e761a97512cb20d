#pragma once
// A small scene around the playfield: a canvas with the theme data and the
// swipe gesture, a play area whose touches go to the swipe, and a network
// built from the given content. It has no game controller: its report table
// records what the playfield reports and serves the score it reads. What the
// controller does with the reports (score, money, the lose screen) is checked
// over the real game scene.
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "cutting/cut.h"
#include "onboarding/teach.h"
#include "platform/engine_host.h"
#include "playfield/graph.h"
#include "playfield/line.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "scenes/building/playfield_templates.h"
#include "themes/data.h"

namespace snipnet::testing {

// Four nodes that stand still at the corners of a square, joined by its
// sides and one diagonal; segment 2 joins nodes 0 and 1 (the top side).
inline constexpr const char* kStillSquare = R"({
  "speedGraph": 75,
  "nodes": [{"position": [-2, 2, 0], "speed": 0}, {"position": [2, 2, 1], "speed": 0},
            {"position": [2, -2, -1], "speed": 0}, {"position": [-2, -2, 2], "speed": 0}],
  "segments": [[3, 0], [0, 2], [0, 1], [1, 2], [2, 3]],
  "probeWidth": 0.1
})";

inline constexpr double kFrame = 1.0 / 60.0;

struct PlayfieldScene {
  EngineHost engine{MemoryServices(), 3};
  NetworkContent content;
  Template networkTemplate;
  MaterialPtr graphMaterial = std::make_shared<Material>("graph");
  Cut* cut = nullptr;
  Data* data = nullptr;
  Teach* teach = nullptr;
  Lines* lines = nullptr;
  PlayReports* reports = nullptr;
  // What reached the report table, and the score it serves.
  std::vector<int> scored;
  int coinsTaken = 0;
  int nodesTouched = 0;
  int hudWakes = 0;
  int score = 0;

  explicit PlayfieldScene(const char* network = kStillSquare, int width = 1080, int height = 1920) {
    engine.SetScreenSize(width, height);
    content = ParseNetworkContent(network, "test network");

    auto canvas = engine.NewObject("canvas");
    canvas->setTag("Canvas");
    canvas->Add<Canvas>();
    data = &canvas->Add<Data>();
    cut = &canvas->Add<Cut>();
    reports = &canvas->Add<PlayReports>();
    reports->cutScored = [this](int n) { scored.push_back(n); };
    reports->coinTaken = [this] { ++coinsTaken; };
    reports->nodeTouched = [this](Ref<MeshRenderer>, Ref<GameObject>) { ++nodesTouched; };
    reports->hudWake = [this] { ++hudWakes; };
    reports->score = [this] { return score; };
    reports->networkStarted = [this](Ref<Lines> started) { cut->lines = started; };
    cut->menu = reports;
    canvas->setLocalScale({1 / cut->LayoutUnitsPerWorldUnit(), 1 / cut->LayoutUnitsPerWorldUnit(), 1});
    GameObject& root = engine.AddRoot(std::move(canvas));

    auto area = engine.NewObject("playArea");
    area->Add<UiRect>(Vec2{1080, 4000});
    auto& touch = area->Add<TouchSurface>();
    area->Add<Image>();
    touch.onPointerDown = [this] { cut->DownCut(); };
    touch.onBeginDrag = [this] { cut->BeginDragCut(); };
    touch.onDrag = [this] { cut->DragCut(); };
    touch.onPointerUp = [this] { cut->UpCut(); };
    root.AddChild(std::move(area));
    cut->startCut = &Marker(root, "startCut");
    cut->endCut = &Marker(root, "endCut");

    auto lineCut = engine.NewObject("lineCut");
    lineCut->Add<LineRenderer>();
    cut->lineCut = &engine.AddRoot(std::move(lineCut));
    cut->searchCut = MakeProbeTemplate(content);

    auto overlay = engine.NewObject("teach");
    teach = &overlay->Add<Teach>();
    engine.AddRoot(std::move(overlay));
    cut->teach = teach;

    const auto other = std::make_shared<Material>("other");
    networkTemplate = MakeNetworkTemplate(content, {graphMaterial, other, other});
    lines = engine.Instantiate(networkTemplate).Get<Lines>();
    engine.Frame(0);  // scene start
  }

  GameObject& Marker(GameObject& parent, const std::string& name) {
    auto marker = engine.NewObject(name);
    marker->Add<UiRect>(Vec2{64, 64});
    marker->Add<Image>().raycastTarget = false;
    return parent.AddChild(std::move(marker));
  }

  // A layout point (origin at the centre, 1080 units across, y up) as a pixel
  // with the origin at the top-left.
  Vec2 Pixel(Vec2 layout) const {
    const float unit = float(engine.camera().pixelWidth()) / 1080.0f;
    return {engine.camera().pixelWidth() * 0.5f + layout.x * unit,
            engine.camera().pixelHeight() * 0.5f - layout.y * unit};
  }
  // The layout point over a world point.
  Vec2 Layout(Vec3 world) const { return {world.x * cut->LayoutUnitsPerWorldUnit(), world.y * cut->LayoutUnitsPerWorldUnit()}; }

  void Frames(int n, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  void Run(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

  // Press, `steps` drag steps evenly to the end, release; one frame each.
  void Swipe(Vec2 fromLayout, Vec2 toLayout, int steps = 4) {
    engine.QueuePointer(PointerPhase::Down, Pixel(fromLayout));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float k = float(i) / float(steps);
      engine.QueuePointer(PointerPhase::Move, Pixel(fromLayout + (toLayout - fromLayout) * k));
      Frames(1);
    }
    engine.QueuePointer(PointerPhase::Up, Pixel(toLayout));
    Frames(1);
  }

  Vec3 NodePosition(int i) const { return lines->gameGraphs[i]->position(); }
  GameObject* Probe() const { return engine.FindWithTag("SearchCut"); }
};

}  // namespace snipnet::testing
