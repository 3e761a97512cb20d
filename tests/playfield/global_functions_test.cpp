// The numeric and array helpers, case by case from one table per kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "playfield/global_functions.h"

namespace snipnet {
namespace {

// Runs the range, step and array helpers of a GlobalFunctions component through tables of named
// calls and expected results. A row of the value and int tables holds its call as a function, so
// the table can be built before any engine exists; the test then makes an engine, adds the
// component to an object and hands it to each call. The object table stores finished results
// instead, because its arguments are live objects and the engine has to come first.
struct ValueCase {
  std::string name;
  // Generic lambdas fill this, so auto& becomes const GlobalFunctions& and a helper that is not
  // const would not compile here.
  std::function<float(const GlobalFunctions&)> call;
  float expected;
};

// The range helpers differ in how they bring a value back. Stable goes by whole widths and stops
// on a bound it meets, so 3 in 0 to 1 ends at 1, not 0, while 2.5 gives 0.5. Stable2 clamps, so
// with the reversed range 3 to 1 the upper bound turns 5 into 1. Stable3 moves by one width at
// most, so 2.5 is still outside at 1.5.
TEST(GlobalFunctionsTest, RangeAndStepHelpers) {
  // Floats near 1.0e9f are 64 apart, so taking off a width of 1 leaves the value unchanged and a
  // plain stepping loop would never end. MoveToward limits the stepped value, but a value already
  // at its target stays, even 7 with a limit of 5. MoveToward2 carries an overshoot to the other
  // end of the range: 5 less 2 passes 4 by 1 and gives 10 - 1 = 9.
  const std::vector<ValueCase> cases = {
      {"Stable wraps above by one width", [](auto& f) { return f.Stable(1.25f, 0, 1); }, 0.25f},
      {"Stable wraps below", [](auto& f) { return f.Stable(-0.5f, 0, 1); }, 0.5f},
      {"Stable keeps the upper bound", [](auto& f) { return f.Stable(1, 0, 1); }, 1},
      {"Stable keeps the lower bound", [](auto& f) { return f.Stable(0, 0, 1); }, 0},
      {"Stable stops on the bound after whole widths", [](auto& f) { return f.Stable(3, 0, 1); }, 1},
      {"Stable wraps by several widths", [](auto& f) { return f.Stable(2.5f, 0, 1); }, 0.5f},
      {"Stable on an offset range", [](auto& f) { return f.Stable(7, 2, 4); }, 3},
      {"Stable far out still lands in range", [](auto& f) { return f.Stable(1.0e9f, 0, 1); }, 0},
      {"Stable on an empty range clamps", [](auto& f) { return f.Stable(5, 1, 1); }, 1},
      {"Stable2 clamps above", [](auto& f) { return f.Stable2(5, 0, 1); }, 1},
      {"Stable2 clamps below", [](auto& f) { return f.Stable2(-5, 0, 1); }, 0},
      {"Stable2 keeps inside", [](auto& f) { return f.Stable2(0.3f, 0, 1); }, 0.3f},
      {"Stable2 tests the upper bound first", [](auto& f) { return f.Stable2(5, 3, 1); }, 1},
      {"Stable3 takes one step only", [](auto& f) { return f.Stable3(2.5f, 0, 1); }, 1.5f},
      {"Stable3 steps up once", [](auto& f) { return f.Stable3(-0.25f, 0, 1); }, 0.75f},
      {"Stable3 keeps inside", [](auto& f) { return f.Stable3(0.5f, 0, 1); }, 0.5f},
      {"MoveToward3 steps up", [](auto& f) { return f.MoveToward3(0, 1, 0.3f); }, 0.3f},
      {"MoveToward3 lands on the target", [](auto& f) { return f.MoveToward3(0.9f, 1, 0.3f); }, 1},
      {"MoveToward3 at the target", [](auto& f) { return f.MoveToward3(1, 1, 0.3f); }, 1},
      {"MoveToward3 steps down", [](auto& f) { return f.MoveToward3(1, 0, 0.25f); }, 0.75f},
      {"MoveToward3 lands from above", [](auto& f) { return f.MoveToward3(0.1f, 0, 0.25f); }, 0},
      {"MoveToward upper limit wins moving down", [](auto& f) { return f.MoveToward(10, 0, 1, {-2, 5}); }, 5},
      {"MoveToward lower limit moving up", [](auto& f) { return f.MoveToward(-10, 0, 1, {-2, 5}); }, -2},
      {"MoveToward target wins over the limit moving up", [](auto& f) { return f.MoveToward(-10, -9.5f, 1, {-2, 5}); }, -9.5f},
      {"MoveToward lands on the target moving down", [](auto& f) { return f.MoveToward(0.5f, 0, 1, {-2, 5}); }, 0},
      {"MoveToward plain step", [](auto& f) { return f.MoveToward(1, 3, 0.5f, {-2, 5}); }, 1.5f},
      {"MoveToward at the target", [](auto& f) { return f.MoveToward(7, 7, 1, {-2, 5}); }, 7},
      {"MoveToward2 folds an overshoot down", [](auto& f) { return f.MoveToward2(5, 4, 2, 0, 10); }, 9},
      {"MoveToward2 folds an overshoot up", [](auto& f) { return f.MoveToward2(3, 4, 2, 0, 10); }, 1},
      {"MoveToward2 plain step", [](auto& f) { return f.MoveToward2(0, 4, 1, 0, 10); }, 1},
      {"MoveToward2 at the target", [](auto& f) { return f.MoveToward2(4, 4, 1, 0, 10); }, 4},
  };
  // Declared before the holder so that it is destroyed after it; the helpers reference is good
  // only while the holder lives.
  EngineHost engine(MemoryServices());
  auto holder = engine.NewObject("helpers");
  const GlobalFunctions& helpers = holder->Add<GlobalFunctions>();
  // The comparison allows four units in the last place, which next to an expected 0 is practically
  // exact, so landing on a target must give the target itself.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.call(helpers), c.expected) << c.name;
}

struct IntArrayCase {
  std::string name;
  std::vector<int> old;
  std::function<std::vector<int>(const GlobalFunctions&, const std::vector<int>&)> call;
  std::vector<int> expected;
};

TEST(GlobalFunctionsTest, IntArrays) {
  // A one-element array comes back empty whatever the position, even 5, ahead of the range rule
  // that leaves {7, 8} alone for 2 and -1.
  const std::vector<IntArrayCase> cases = {
      {"Add to empty", {}, [](auto& f, auto& v) { return f.Add(v, 4); }, {4}},
      {"Add appends last", {1, 2}, [](auto& f, auto& v) { return f.Add(v, 3); }, {1, 2, 3}},
      {"Add keeps duplicates", {5}, [](auto& f, auto& v) { return f.Add(v, 5); }, {5, 5}},
      {"Remove a middle position", {7, 8, 9}, [](auto& f, auto& v) { return f.Remove(v, 1); }, {7, 9}},
      {"Remove the last position", {7, 8, 9}, [](auto& f, auto& v) { return f.Remove(v, 2); }, {7, 8}},
      {"Remove removes by position, not value", {9, 0, 1}, [](auto& f, auto& v) { return f.Remove(v, 0); }, {0, 1}},
      {"Remove from one element, any position", {7}, [](auto& f, auto& v) { return f.Remove(v, 5); }, {}},
      {"Remove outside the array changes nothing", {7, 8}, [](auto& f, auto& v) { return f.Remove(v, 2); }, {7, 8}},
      {"Remove a negative position changes nothing", {7, 8}, [](auto& f, auto& v) { return f.Remove(v, -1); }, {7, 8}},
      {"Remove from empty", {}, [](auto& f, auto& v) { return f.Remove(v, 0); }, {}},
  };
  EngineHost engine(MemoryServices());
  auto holder = engine.NewObject("helpers");
  const GlobalFunctions& helpers = holder->Add<GlobalFunctions>();
  for (const auto& c : cases) {
    const std::vector<int> before = c.old;
    const std::vector<int> got = c.call(helpers, c.old);
    EXPECT_EQ(got, c.expected) << c.name;
    // A vector grown by push_back often reserves more than it needs, for example 4 places for 3
    // elements, and would fail here. Moving a vector keeps its capacity, so the trip through
    // std::function does not hide this.
    EXPECT_EQ(got.capacity(), got.size()) << c.name << ": a fresh array holds no spare room";
    EXPECT_EQ(c.old, before) << c.name << ": the input array is left alone";
  }
}

TEST(GlobalFunctionsTest, ObjectArrays) {
  EngineHost engine(MemoryServices());
  auto holder = engine.NewObject("helpers");
  const GlobalFunctions& helpers = holder->Add<GlobalFunctions>();
  // These hold the objects and the Refs below only point at them, so they must live until the last
  // comparison.
  auto a = engine.NewObject("a"), b = engine.NewObject("b"), c = engine.NewObject("c");
  auto& renderer = a->Add<MeshRenderer>(MeshKind::Sphere, nullptr);
  const Ref<GameObject> ra = a.get(), rb = b.get(), rc = c.get();
  using Objects = std::vector<Ref<GameObject>>;

  struct Case {
    std::string name;
    Objects got;
    Objects expected;
  };
  // The second argument picks the overload: a number is a position, a Ref an object. Removal by
  // object gives an array one shorter, so taking ra out of {ra, rb, ra} leaves rb and an empty
  // slot. A single element goes even when another object was asked for.
  const std::vector<Case> cases = {
      {"Add appends", helpers.Add(Objects{ra}, rb), {ra, rb}},
      {"Remove by position", helpers.Remove(Objects{ra, rb, rc}, 1), {ra, rc}},
      {"Remove by position from one element", helpers.Remove(Objects{ra}, 3), {}},
      {"Remove by object", helpers.Remove(Objects{ra, rb, rc}, rc), {ra, rb}},
      {"Remove by object from one element", helpers.Remove(Objects{ra}, rb), {}},
      {"Remove every copy of an object", helpers.Remove(Objects{ra, rb, ra}, ra), {rb, nullptr}},
      {"Remove an absent object changes nothing", helpers.Remove(Objects{ra, rb}, rc), {ra, rb}},
      {"Remove by object from empty", helpers.Remove(Objects{}, ra), {}},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.expected) << k.name;

  const std::vector<Ref<MeshRenderer>> renderers = helpers.Add(std::vector<Ref<MeshRenderer>>{}, &renderer);
  // Stops the test on a wrong size, since reading element 0 of an empty vector is undefined.
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0].get(), &renderer);
}

}  // namespace
}  // namespace snipnet
