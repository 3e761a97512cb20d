/*
 * Runs the game from a store file of its own and drives it with text commands, reading back JSON
 * state. The constructor clears old files, lets the test prepare settings, launches the session
 * and waits out the splash; the destructor undoes this in reverse. The swipe helpers take node
 * positions in world units from a fresh state, choose a line and turn it into pixels. The free
 * functions at the end read single values out of such JSON.
 */
#include "menu_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "backends/headless/headless_services.h"
#include "backends/store/sqlite/open_store.h"

namespace snipnet::menu_scene {
namespace {

constexpr double kSplashSeconds = 2.1;
constexpr float kNodeRadius = 0.2f;
// Room for the probe's half width and for the nodes' drift during a swipe.
constexpr float kClearance = kNodeRadius + 0.25f;
constexpr float kHalfSwipe = 0.35f;  // world units either side of the aim point

struct Point {
  float x, y;
};

// Suite and test name make the path unique to each test. Parameterised tests have slashes in their
// names, which would be read as directories, so they become dashes.
std::string StorePath() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return std::string(SNIPNET_TEST_TMP) + "/menu-" + name + ".sqlite3";
}

void RemoveStore(const std::string& path) {
  std::error_code ignored;  // a read-only store stays
  // SQLite's side files must go as well, or a leftover log could be applied to the next store at
  // this path.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ignored);
}

// World point on the z = 0 plane to a pixel (top-left origin) of the 10-unit-high view.
Point ToPixel(const Json& state, Point world) {
  const float w = state["screen"]["w"].get<float>();
  const float h = state["screen"]["h"].get<float>();
  // On a 1080 by 1920 screen a unit is 192 pixels, so world (1, 1) becomes pixel (732, 768); y is
  // subtracted because pixels count downwards.
  const float ppu = h / 10.0f;
  return {w / 2 + world.x * ppu, h / 2 - world.y * ppu};
}

bool OnScreen(const Json& state, Point p) {
  return p.x >= 0 && p.y >= 0 && p.x <= state["screen"]["w"].get<float>() &&
         p.y <= state["screen"]["h"].get<float>();
}

float DistanceToSegment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // t is where p projects onto the line, 0 at a and 1 at b. Clamping makes points beyond an end
  // measure to that end, and a zero-length segment measures to a.
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

std::vector<Point> Nodes(const Json& state) {
  std::vector<Point> nodes;
  for (const Json& n : state["network"]["nodes"]) nodes.push_back({n["pos"][0], n["pos"][1]});
  return nodes;
}

std::string SwipeCommand(const Json& state, Point from, Point to) {
  const Point a = ToPixel(state, from), b = ToPixel(state, to);
  std::ostringstream cmd;
  cmd << "swipe " << a.x << ' ' << a.y << ' ' << b.x << ' ' << b.y << " 1";
  return cmd.str();
}

}  // namespace

int Today() { return HeadlessAppServices().DayOfYear(); }

GameSession::GameSession(const std::function<void(PrefStore&)>& prepare, const std::string& storePath,
                         const std::function<void()>& beforeLaunch)
    : path_(storePath.empty() ? StorePath() : storePath) {
  RemoveStore(path_);
  if (prepare) {
    std::ostringstream errors;
    // The store lives only inside this block, so it is closed before beforeLaunch runs and before
    // the session opens the same file.
    OpenedStore store = OpenStore(path_, errors);
    prepare(*store.prefs);
  }
  if (beforeLaunch) beforeLaunch();
  SessionOptions options;
  options.prefsPath = path_;
  session_ = std::make_unique<AutomationSession>(options);
  std::ostringstream wait;
  wait << "wait " << kSplashSeconds;
  Do(wait.str());
}

GameSession::~GameSession() {
  // The session must let go of the store before its files are removed.
  session_.reset();
  RemoveStore(path_);
}

Json GameSession::Do(const std::string& command) {
  Json answer = session_->Command(command);
  EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
  return answer;
}

std::vector<std::string> GameSession::Sounds() {
  std::vector<std::string> out;
  // The answer is kept in a local because looping over a part of a temporary would leave the loop
  // with a dangling reference.
  const Json answer = Do("sounds");
  for (const Json& s : answer["sounds"])
    out.push_back(s["source"].get<std::string>() + ":" + s["clip"].get<std::string>());
  return out;
}

std::map<std::string, float> GameSession::SoundVolumes() {
  std::map<std::string, float> out;
  const Json answer = Do("sounds");
  // A source and clip pair that occurs more than once keeps the volume of its last entry, whereas
  // Sounds lists each occurrence.
  for (const Json& s : answer["sounds"])
    out[s["source"].get<std::string>() + ":" + s["clip"].get<std::string>()] = s["volume"].get<float>();
  return out;
}

size_t GameSession::ObjectCount() {
  size_t n = 0;
  session_->engine().ForEachObject([&](GameObject& o) { n += o.destroyed() ? 0 : 1; });
  return n;
}

int GameSession::NotifyAsks() {
  const auto* app = dynamic_cast<const HeadlessAppServices*>(&session_->engine().app());
  // -1 tells a session without the headless services apart from one that never asked.
  return app ? app->notifyAsks() : -1;
}

void GameSession::TouchNode() {
  const Json state = State();
  const std::vector<Point> nodes = Nodes(state);
  ASSERT_FALSE(nodes.empty());
  // Takes the node nearest the view's centre and swipes 0.7 units horizontally across it.
  const Point target = *std::min_element(nodes.begin(), nodes.end(), [](Point a, Point b) {
    return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
  });
  Do(SwipeCommand(state, {target.x - kHalfSwipe, target.y}, {target.x + kHalfSwipe, target.y}));
  Do("frames 2");
}

// Tries a swipe straight across the middle of each long enough segment and uses the one that stays
// farthest from all nodes. Returns false if no swipe has enough room or if the count did not rise.
bool GameSession::CutOneSegment() {
  const Json state = State();
  const int before = state["game"]["count"];
  const std::vector<Point> nodes = Nodes(state);
  float bestClearance = 0;
  Point bestFrom{}, bestTo{};
  for (const Json& pair : state["network"]["segments"]) {
    const Point a = nodes.at(pair[0].get<size_t>()), b = nodes.at(pair[1].get<size_t>());
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Below 1.8 units the end nodes would be less than 0.9 from the middle, too close to leave a
    // margin for drift.
    if (length < 4 * kClearance) continue;
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // A unit vector at right angles to the segment. From (0, 0) to (2, 0) it is (0, 1), so the
    // swipe runs from (1, -0.35) to (1, 0.35) and its clearance is 1.
    const Point normal{-(b.y - a.y) / length, (b.x - a.x) / length};
    const Point from{mid.x - normal.x * kHalfSwipe, mid.y - normal.y * kHalfSwipe};
    const Point to{mid.x + normal.x * kHalfSwipe, mid.y + normal.y * kHalfSwipe};
    if (!OnScreen(state, ToPixel(state, from)) || !OnScreen(state, ToPixel(state, to))) continue;
    float clearance = 1e9f;
    for (const Point n : nodes) clearance = std::min(clearance, DistanceToSegment(n, from, to));
    if (clearance > bestClearance) {
      bestClearance = clearance;
      bestFrom = from;
      bestTo = to;
    }
  }
  // Also covers the case without a candidate, where the best clearance is still 0.
  if (bestClearance < kClearance) return false;
  Do(SwipeCommand(state, bestFrom, bestTo));
  Do("wait 0.2");  // the cut is resolved 0.1 s after the first report
  return State()["game"]["count"].get<int>() > before;
}

// A missing key and a value of another type both read as 0, so a test cannot tell them from a
// stored 0.
int IntPref(const Json& prefs, const std::string& key) {
  if (!prefs.contains(key) || prefs[key]["type"] != "int") return 0;
  return prefs[key]["value"].get<int>();
}

float FloatPref(const Json& prefs, const std::string& key) {
  if (!prefs.contains(key) || prefs[key]["type"] != "float") return 0;
  return prefs[key]["value"].get<float>();
}

std::string StringPref(const Json& prefs, const std::string& key) {
  if (!prefs.contains(key) || prefs[key]["type"] != "string") return "";
  return prefs[key]["value"].get<std::string>();
}

bool Visible(const Json& state, const std::string& control) {
  const Json& controls = state["controls"];
  EXPECT_TRUE(controls.contains(control)) << "no control " << control;
  // The key is checked again because a failed EXPECT does not stop the function, and reading a
  // missing key from const JSON is undefined.
  return controls.contains(control) && controls[control]["visible"].get<bool>();
}

std::string Label(const Json& state, const std::string& label) {
  const Json& labels = state["labels"];
  EXPECT_TRUE(labels.contains(label)) << "no label " << label;
  return labels.contains(label) ? labels[label].get<std::string>() : "";
}

}  // namespace snipnet::menu_scene
