/*
 * Places trigger volumes in a scene, runs frames and compares the enter calls that recorders
 * logged with the contacts expected. The tests cover when a contact starts, which volumes can
 * start one, and where scaled and rotated shapes really lie. The last test compares the engine's
 * contact search with a plain overlap test over hundreds of volumes. Setup comes before the first
 * frame, since contacts are found while frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics_shapes.h"
#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::CallLog;
using testing::MakeEngine;
using testing::MakeObject;
using testing::Recorder;
using testing::RunFrames;

// Filled by brace lists in declaration order, so reordering the fields changes the cases below.
// Fields left off the end keep their defaults, but an explicit {} in the middle does not: for size
// it gives Vec3{} instead of {1, 1, 1}.
struct VolumeSetup {
  VolumeShape shape = VolumeShape::Sphere;
  Vec3 position{};
  Vec3 euler{};
  Vec3 scale{1, 1, 1};
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2.0f;
};

TriggerVolume& Place(GameObject& object, const VolumeSetup& setup, bool body) {
  object.setPosition(setup.position);
  object.setLocalEulerAngles(setup.euler);
  object.setLocalScale(setup.scale);
  auto& v = object.Add<TriggerVolume>(setup.shape);
  v.size = setup.size;
  v.radius = setup.radius;
  v.height = setup.height;
  v.setBody(body);
  return v;
}

// Objects "A" and "B", each with a recorder of the same name.
struct Pair {
  CallLog log;
  // Member order matters: a and b are made from *engine, so the engine must be initialised first.
  // Destruction runs in reverse, so the log outlives the engine and the recorders that refer to
  // it.
  std::unique_ptr<EngineHost> engine = MakeEngine();
  GameObject& a = MakeObject(*engine, "A");
  GameObject& b = MakeObject(*engine, "B");
  Pair(const VolumeSetup& as, bool aBody, const VolumeSetup& bs, bool bBody) {
    Place(a, as, aBody);
    Place(b, bs, bBody);
    a.Add<Recorder>(log, "A");
    b.Add<Recorder>(log, "B");
  }
  // Sorted, so the order in which the two objects are told does not matter. The log is not
  // cleared, so this covers the whole life of the pair, and a contact reported twice would show up
  // as a repeated entry.
  CallLog Contacts() const {
    CallLog out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const std::string& s) { return s.find(".Enter(") != std::string::npos; });
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Kept in sorted order, to match what Contacts returns.
const CallLog kBothTold{"A.Enter(B)", "B.Enter(A)"};

TEST(TriggerContacts, StartOfAContactReachesEveryBehaviourOfBothObjectsOnce) {
  CallLog log;
  auto engine = MakeEngine();
  GameObject& a = MakeObject(*engine, "A");
  GameObject& b = MakeObject(*engine, "B");
  Place(a, {VolumeShape::Box}, true);
  // The sphere of radius 0.5 reaches back to x = 0.1, well inside the box, which ends at 0.5.
  Place(b, {VolumeShape::Sphere, {0.6f, 0, 0}}, false);
  a.Add<Recorder>(log, "A1");
  a.Add<Recorder>(log, "A2");
  b.Add<Recorder>(log, "B1");
  const CallLog touch{"A1.Enter(B)", "A2.Enter(B)", "B1.Enter(A)"};
  // Returns a copy of the enter calls of these frames alone. They are not sorted, so touch also
  // fixes the order: A's behaviours as they were added, then B's.
  auto contactsOfFrames = [&](int frames) {
    log.clear();
    RunFrames(*engine, frames, 0.02);
    std::erase_if(log, [](const std::string& s) { return s.find(".Enter(") == std::string::npos; });
    return log;
  };

  EXPECT_EQ(contactsOfFrames(1), touch);
  EXPECT_EQ(contactsOfFrames(5), CallLog{}) << "a lasting contact starts once";
  b.setPosition({3, 0, 0});
  // The volumes must be seen apart for a while. If b moved back before a frame ran, nothing would
  // tell the second touch from the first.
  EXPECT_EQ(contactsOfFrames(2), CallLog{});
  b.setPosition({0.6f, 0, 0});
  EXPECT_EQ(contactsOfFrames(1), touch) << "touching again is a new contact";
}

TEST(TriggerContacts, OnlyVolumesWithABodyStartContacts) {
  struct Case {
    bool aBody, bBody;
    CallLog expected;
  };
  const Case cases[] = {{true, false, kBothTold}, {false, true, kBothTold}, {true, true, kBothTold},
                        {false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.aBody, c.bBody}));
    // The centres are 0.5 apart and the radii add up to 1, so the spheres overlap in all four
    // cases and the body flags alone decide. With two bodies each side is still told once, not
    // twice.
    Pair p({VolumeShape::Sphere}, c.aBody, {VolumeShape::Sphere, {0.5f, 0, 0}}, c.bBody);
    RunFrames(*p.engine, 3, 0.02);
    EXPECT_EQ(p.Contacts(), c.expected);
  }
}

// A volume in the scene can become a body, or stop being one, at any time;
// the contacts it starts follow. A body leaving with its object starts no more.
TEST(TriggerContacts, ABodyChangedInTheSceneStartsContactsFromItsNextStep) {
  struct Case {
    const char* name;
    bool bodyAtFirst, bodyLater;
    bool destroyLater;
    CallLog expectedLater;
  } cases[] = {{"becomes a body", false, true, false, kBothTold},
               {"stops being a body", true, false, false, {}},
               {"stays a body", true, true, false, kBothTold},
               {"a body destroyed", true, true, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p({VolumeShape::Sphere}, c.bodyAtFirst, {VolumeShape::Sphere, {5, 0, 0}}, false);
    // At 5 apart the spheres are clear of each other. The empty log checked next also means that
    // entries found later come from the second half of the case.
    RunFrames(*p.engine, 3, 0.02);
    EXPECT_EQ(p.Contacts(), CallLog{}) << "apart, nothing starts";
    p.a.Get<TriggerVolume>()->setBody(c.bodyLater);
    if (c.destroyLater) {
      // p.a refers to a destroyed object from here on; the rest of the case uses p.b alone.
      p.engine->Destroy(p.a);
      RunFrames(*p.engine, 1, 0.02);
    }
    p.b.setPosition({0.5f, 0, 0});
    RunFrames(*p.engine, 3, 0.02);
    EXPECT_EQ(p.Contacts(), c.expectedLater);
  }
}

TEST(TriggerContacts, NoContactsWhileGameTimeStands) {
  // Both volumes sit at the origin and overlap from the start, so stopped time is what holds the
  // contact back.
  Pair p({VolumeShape::Box}, true, {VolumeShape::Sphere}, false);
  p.engine->time().setTimeScale(0);
  RunFrames(*p.engine, 30, 1 / 60.0);
  EXPECT_EQ(p.Contacts(), CallLog{});
  p.engine->time().setTimeScale(1);
  // Two frames give 0.033 s of game time, more than the single 0.02 s frame that starts a contact
  // in other tests.
  RunFrames(*p.engine, 2, 1 / 60.0);
  EXPECT_EQ(p.Contacts(), kBothTold);
}

TEST(TriggerContacts, InactiveVolumesDoNotCollideUntilActivated) {
  // The Parent case leaves B itself active and switches it off through the hierarchy.
  for (const char* inactive : {"A", "B", "Parent"}) {
    SCOPED_TRACE(std::string(inactive) + " inactive");
    CallLog log;
    auto engine = MakeEngine();
    GameObject& a = MakeObject(*engine, "A");
    GameObject& parent = MakeObject(*engine, "Parent");
    GameObject& b = MakeObject(*engine, "B", &parent);
    Place(a, {VolumeShape::Box}, true);
    Place(b, {VolumeShape::Sphere}, false);
    a.Add<Recorder>(log, "A");
    b.Add<Recorder>(log, "B");
    auto contacts = [&] {
      return std::count_if(log.begin(), log.end(),
                           [](const std::string& s) { return s.find(".Enter(") != std::string::npos; });
    };
    GameObject& toggled = *engine->FindByName(inactive);
    // Done before the first frame, so no contact can have started while the volume was still
    // active.
    toggled.SetActive(false);
    RunFrames(*engine, 3, 0.02);
    EXPECT_EQ(contacts(), 0);
    toggled.SetActive(true);
    engine->Frame(0.02);
    // One call for each side, counted over the whole log.
    EXPECT_EQ(contacts(), 2);
  }
}

struct ShapeCase {
  const char* name;
  VolumeSetup body, other;
  bool touches;
};

TEST(TriggerContacts, ShapesOverlapWhereTheirWorldPlacementAndScalePutThem) {
  using S = VolumeShape;
  const VolumeSetup unitBox{S::Box};
  // Turned by 45 degrees, the corner lies 0.707 out on the x axis. A sphere of radius 0.1 at 0.78
  // reaches in to 0.68 and touches; at 0.85 it stops at 0.75.
  const VolumeSetup rotatedBox{S::Box, {}, {0, 0, 45}};
  const VolumeSetup upright{S::Capsule, {}, {}, {1, 1, 1}, {}, 0.1f, 4.0f};  // y from -2 to 2
  const auto smallBoxAt = [](Vec3 p) { return VolumeSetup{S::Box, p, {}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}}; };
  // The tip is 3 from the centre. A small box has half extents of 0.1, so at 2.95 it starts at
  // 2.85, inside the tip, and at 3.2 it starts at 3.1, past it.
  const auto capsuleUpThree = [](Vec3 euler) {  // height 2 at y scale 3: six long
    return VolumeSetup{S::Capsule, {}, euler, {1, 3, 1}, {}, 0.1f, 2.0f};
  };
  // The box at (1, -1, 0) has its nearest corner at (0.5, -0.5), which is 1 / sqrt(2) = 0.707 from
  // the line x = y. Radii of 0.72 and 0.69 fall on either side of that.
  const auto diagonal = [](float radius) {  // along (1, 1, 0), 5.66 long, 0.707 from the box corner
    return VolumeSetup{S::Capsule, {}, {0, 0, -45}, {1, 2.83f, 1}, {}, radius, 2.0f};
  };
  // Near misses are paired with near hits. A sphere at (0.9, 0.9) is 0.566 from the box corner,
  // over its radius of 0.5; at (0.8, 0.8) it is 0.424 away. The rotated box at (1.1, 1.1) has
  // bounds that start at 0.393, inside the unit box, yet along the diagonal its face is 1.556 -
  // 0.5 = 1.056 out and the unit box's corner 0.707, so bounds alone would give the wrong answer.
  const ShapeCase cases[] = {
      {"box, sphere off its corner", unitBox, {S::Sphere, {0.9f, 0.9f, 0}}, false},
      {"box, sphere over its corner", unitBox, {S::Sphere, {0.8f, 0.8f, 0}}, true},
      {"rotated box corner reaches a sphere", rotatedBox, {S::Sphere, {0.78f, 0, 0}, {}, {1, 1, 1}, {}, 0.1f}, true},
      {"rotated box corner short of a sphere", rotatedBox, {S::Sphere, {0.85f, 0, 0}, {}, {1, 1, 1}, {}, 0.1f}, false},
      {"box inside the tip of a scaled capsule", smallBoxAt({0, 2.95f, 0}), capsuleUpThree({}), true},
      {"box past the tip of a scaled capsule", smallBoxAt({0, 3.2f, 0}), capsuleUpThree({}), false},
      {"box inside the tip of a lying capsule", smallBoxAt({2.95f, 0, 0}), capsuleUpThree({0, 0, 90}), true},
      {"box past the tip of a lying capsule", smallBoxAt({3.2f, 0, 0}), capsuleUpThree({0, 0, 90}), false},
      {"rotated box corner reaches a capsule", {S::Box, {0.8f, 0, 0}, {0, 0, 45}}, upright, true},
      {"rotated box corner short of a capsule", {S::Box, {0.85f, 0, 0}, {0, 0, 45}}, upright, false},
      {"box corner within a capsule's radius mid-segment", {S::Box, {1, -1, 0}}, diagonal(0.72f), true},
      {"box corner outside a capsule's radius mid-segment", {S::Box, {1, -1, 0}}, diagonal(0.69f), false},
      {"box, rotated box edge to corner", unitBox, {S::Box, {0.8f, 0.8f, 0}, {0, 0, 45}}, true},
      {"box, rotated box only bounds overlap", unitBox, {S::Box, {1.1f, 1.1f, 0}, {0, 0, 45}}, false},
      {"box, stretched box reaching it", unitBox, {S::Box, {1.9f, 0, 0}, {}, {3, 1, 1}}, true},
      {"box, stretched box in depth", unitBox, {S::Box, {0, 0, 1.9f}, {}, {1, 1, 3}}, true},
      {"box, box just apart in depth", unitBox, {S::Box, {0, 0, 1.05f}}, false},
      {"sphere beside a capsule", {S::Sphere, {0.55f, 1.5f, 0}}, upright, true},
      {"sphere just off a capsule", {S::Sphere, {0.65f, 1.5f, 0}}, upright, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pair for each case, so no contact or log entry carries over.
    Pair p(c.body, true, c.other, false);
    p.engine->Frame(0.02);
    EXPECT_EQ(p.Contacts(), c.touches ? kBothTold : CallLog{});
  }
}

// A rod of local scale (1, L, 1) carrying a capsule of height 2 spans 2L, times
// any scale above it, whichever way it points.
TEST(TriggerContacts, ScaledRodCapsuleSpansTwiceItsLengthScale) {
  struct Case {
    float length, parentScale;
    Vec3 direction;
  };
  const Case cases[] = {
      {1.5f, 1, {0, 1, 0}}, {3, 1, {1, 1, 0}}, {0.8f, 2, {0, 0.6f, 0.8f}}, {2.5f, 0.5f, {-1, 0.2f, 0.3f}}};
  constexpr float kRadius = 0.05f;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector{c.length, c.parentScale}));
    const Vec3 d = Normalized(c.direction);
    // A direction across the rod, from a cross product with z. For a rod almost along z that
    // product would shrink towards zero, so x takes its place.
    const Vec3 side = Normalized(Cross(d, std::fabs(d.z) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1}));
    // Half the height of 2 is 1, so the scales alone give the half length: 0.8 under a parent
    // scale of 2 is 1.6. The rod's own length scale must not widen the radius, which follows the
    // parent alone: 0.05 becomes 0.1.
    const float half = c.length * c.parentScale, radius = kRadius * c.parentScale;
    struct Probe {
      Vec3 offset;
      bool touches;
    };
    // Both tips and one side are probed just inside and just outside. The probe is a cube of side
    // 0.01 whose corners are under 0.009 from its centre, so a gap of 0.03 stays clear whichever
    // way the rod points.
    const Probe probes[] = {{d * (half - 0.005f), true},   {d * (half + 0.03f), false},
                            {-d * (half - 0.005f), true},  {-d * (half + 0.03f), false},
                            {side * (radius - 0.005f), true}, {side * (radius + 0.03f), false}};
    for (const Probe& probe : probes) {
      auto engine = MakeEngine();
      GameObject& parent = MakeObject(*engine, "Network");
      parent.setPosition({1, -1, 0.5f});
      parent.setLocalScale({c.parentScale, c.parentScale, c.parentScale});
      GameObject& rod = MakeObject(*engine, "Rod", &parent);
      rod.setLocalPosition({0.5f, 0.2f, 0});
      rod.setLocalScale({1, c.length, 1});
      rod.setUp(d);
      auto& capsule = rod.Add<TriggerVolume>(VolumeShape::Capsule);
      capsule.radius = kRadius;
      capsule.height = 2;
      // Destroyed before the engine, so the recorder here must keep logsDestruction false.
      CallLog log;
      rod.Add<Recorder>(log, "Rod");
      GameObject& cutter = MakeObject(*engine, "Probe");
      // The world position is read after the parent and the rod are placed, so it includes the
      // parent's scale: with scale 2 the rod's centre is at (2, -0.6, 0.5).
      Place(cutter, {VolumeShape::Box, rod.position() + probe.offset, {}, {1, 1, 1}, {0.01f, 0.01f, 0.01f}}, true);
      engine->Frame(0.02);
      std::erase_if(log, [](const std::string& s) { return s.find(".Enter(") == std::string::npos; });
      EXPECT_EQ(log, probe.touches ? CallLog{"Rod.Enter(Probe)"} : CallLog{})
          << "probe at " << Dot(probe.offset, d) << " along, " << Dot(probe.offset, side) << " across";
    }
  }
}

// The engine's contact search takes shortcuts for speed; it must still find
// exactly the pairs that the plain shape test finds, whatever the placement.
TEST(TriggerContacts, ContactSearchFindsExactlyTheOverlappingVolumes) {
  auto engine = MakeEngine(17);
  Random& random = engine->random();
  // Brace lists evaluate from left to right, so the draws come in a fixed order.
  auto anyPoint = [&](float r) { return Vec3{random.Range(-r, r), random.Range(-r, r), random.Range(-r, r)}; };
  auto anyTurn = [&] { return Vec3{random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)}; };
  // Three groups: roots, children of a turned and scaled parent, children of a translated one.
  GameObject& turned = MakeObject(*engine, "Turned");
  turned.setPosition({0.3f, -0.2f, 0.1f});
  turned.setLocalEulerAngles({20, 40, 60});
  // The scale is uniform because an uneven one would shear children that are turned against the
  // parent.
  turned.setLocalScale({1.5f, 1.5f, 1.5f});
  GameObject& moved = MakeObject(*engine, "Moved");
  moved.setPosition({-1, 0.5f, 0});
  GameObject* parents[] = {nullptr, &turned, &moved};
  std::vector<TriggerVolume*> others;
  for (int i = 0; i < 600; ++i) {
    GameObject& o = MakeObject(*engine, "Other" + std::to_string(i), parents[i % 3]);
    o.setLocalPosition(anyPoint(2.5f));
    o.setLocalEulerAngles(anyTurn());
    o.setLocalScale({random.Range(0.3f, 1.5f), random.Range(0.3f, 3.0f), random.Range(0.3f, 1.5f)});
    auto& v = o.Add<TriggerVolume>(VolumeShape(random.Range(0, 3)));
    v.center = i % 5 == 0 ? anyPoint(0.3f) : Vec3{};
    v.size = {random.Range(0.05f, 0.6f), random.Range(0.05f, 0.6f), random.Range(0.05f, 0.6f)};
    v.radius = random.Range(0.02f, 0.3f);
    v.height = random.Range(0.1f, 2.0f);
    // Inactive volumes lie among the others and must be missing from the log; the expected list
    // leaves them out through activeInHierarchy.
    if (i % 11 == 0) o.SetActive(false);
    others.push_back(&v);
  }
  for (VolumeShape shape : {VolumeShape::Box, VolumeShape::Sphere, VolumeShape::Capsule}) {
    SCOPED_TRACE(int(shape));
    GameObject& probe = MakeObject(*engine, "Probe");
    probe.setPosition(anyPoint(0.5f));
    probe.setLocalEulerAngles(anyTurn());
    probe.setLocalScale({1, 2, 1});
    auto& body = probe.Add<TriggerVolume>(shape);
    body.setBody(true);
    body.size = {3, 0.2f, 2};
    body.radius = 0.4f;
    body.height = 3;
    CallLog log;
    probe.Add<Recorder>(log, "Probe");
    engine->Frame(0.02);

    // Taken after the frame, which is sound because nothing in this scene moves by itself.
    const WorldVolume bw = Snapshot(body);
    CallLog expected;
    for (const TriggerVolume* v : others)
      if (v->gameObject().activeInHierarchy() && Overlaps(bw, Snapshot(*v)))
        expected.push_back("Probe.Enter(" + v->gameObject().name() + ")");
    std::erase_if(log, [](const std::string& s) { return s.find(".Enter(") == std::string::npos; });
    // Both lists are sorted as text, so the order in which the search finds the volumes is free,
    // while a missing, extra or repeated contact still fails.
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_GT(expected.size(), 20u) << "the probe reaches a fair share of the volumes";
    EXPECT_EQ(log, expected);
    // The old probe must be gone before the next shape's turn. Both are placed near the origin, so
    // the new one could touch it and log a contact that the expected list lacks.
    engine->Destroy(probe);
    engine->Frame(0.02);
  }
}

}  // namespace
}  // namespace snipnet
