/*
 * Checks the life of scene objects: cloning from a template, finding by tag, and destroying. A
 * template is a function that builds a new tree at each Instantiate, and recorders in the tree
 * write their Start and Update calls to a shared log, which gives the order of calls. Destroy only
 * marks an object; lookups by tag skip it from then on, but it still updates until the frame ends,
 * when its subtree, references, renderers and routines go together. Most tests therefore run a
 * frame between asking and checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::CallLog;
using testing::MakeEngine;
using testing::MakeObject;
using testing::MakeRecorder;
using testing::Near;
using testing::Recorder;

// A segment with a cap child, a renderer and recorders; built fresh on each clone.
Template SegmentTemplate(CallLog& log) {
  // The log is captured by reference, so it must outlive the template and the recorders it makes;
  // the tests declare it before the engine.
  return [&log](Engine& e) {
    auto root = e.NewObject("Segment");
    root->Add<MeshRenderer>(MeshKind::Rod, nullptr);
    root->Add<Recorder>(log, "Segment");
    auto cap = e.NewObject("Cap");
    cap->setLocalPosition({0, 1, 0});
    cap->Add<Recorder>(log, "Cap");
    root->AddChild(std::move(cap));
    return root;
  };
}

TEST(Clone, InstantiateAsAChildBuildsAFreshTreeEachTime) {
  CallLog log;
  auto engine = MakeEngine();
  GameObject& lines = MakeObject(*engine, "Lines");
  GameObject& first = engine->Instantiate(SegmentTemplate(log), &lines);
  GameObject& second = engine->Instantiate(SegmentTemplate(log), &lines);

  ASSERT_EQ(lines.childCount(), 2u);
  EXPECT_EQ(lines.child(0), &first);
  EXPECT_EQ(lines.child(1), &second);
  EXPECT_EQ(lines.child(2), nullptr);
  EXPECT_EQ(first.parent(), &lines);
  ASSERT_EQ(first.childCount(), 1u);
  EXPECT_EQ(first.child(0)->name(), "Cap");
  EXPECT_NE(first.child(0), second.child(0));
  first.setLocalPosition({4, 0, 0});
  // Moving the first clone must leave the second one's cap where the template put it, which shows
  // that the two trees share no objects.
  EXPECT_TRUE(Near(second.child(0)->position(), {0, 1, 0}));
  EXPECT_EQ(engine->meshRenderers().size(), 2u);

  engine->Frame(0.02);
  // Every Start comes before the first Update, even across clones, and within a clone the parent
  // precedes its child.
  EXPECT_EQ(log, (CallLog{"Segment.Start", "Cap.Start", "Segment.Start", "Cap.Start", "Segment.Update",
                          "Cap.Update", "Segment.Update", "Cap.Update"}));
}

TEST(Clone, InstantiateAtAWorldPlacementUnderAParent) {
  struct Case {
    const char* name;
    Vec3 parentPosition, parentEuler;
    float parentScale;
  };
  // A scale of 0 stands for no parent at all, not for a parent shrunk to nothing.
  const Case cases[] = {{"no parent", {}, {}, 0},
                        {"translated parent", {3, -2, 1}, {}, 1},
                        {"translated, turned and scaled parent", {3, -2, 1}, {0, 90, 0}, 2}};
  const Vec3 where{1, 1, 1};
  const Quat turn = Quat::FromEuler({0, 0, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    auto engine = MakeEngine();
    GameObject* parent = nullptr;
    if (c.parentScale > 0) {
      parent = &MakeObject(*engine, "Parent");
      parent->setPosition(c.parentPosition);
      parent->setLocalEulerAngles(c.parentEuler);
      // The scale is equal on all axes, so a turned parent cannot skew the clone and the placement
      // stays exact.
      parent->setLocalScale({c.parentScale, c.parentScale, c.parentScale});
    }
    GameObject& clone = engine->Instantiate(SegmentTemplate(log), where, turn, parent);
    EXPECT_EQ(clone.parent(), parent);
    EXPECT_TRUE(Near(clone.position(), where));
    // Comparing two turned axes fixes the whole rotation, while comparing quaternions could fail
    // on equal ones, since q and -q are the same rotation.
    EXPECT_TRUE(Near(clone.rotation().Rotate({1, 0, 0}), turn.Rotate({1, 0, 0})));
    EXPECT_TRUE(Near(clone.rotation().Rotate({0, 1, 0}), turn.Rotate({0, 1, 0})));
    // The cap follows: one unit up the clone's own y, times the parent's scale.
    const float s = c.parentScale > 0 ? c.parentScale : 1;
    EXPECT_TRUE(Near(clone.child(0)->position(), where + turn.Rotate({0, s, 0})));
  }
  // Under a parent that is only translated, the local position is the plain difference.
  CallLog log;
  auto engine = MakeEngine();
  GameObject& parent = MakeObject(*engine, "Parent");
  parent.setPosition({3, -2, 1});
  // The expected value is (1, 1, 1) minus (3, -2, 1), which is (-2, 3, 0).
  EXPECT_TRUE(Near(engine->Instantiate(SegmentTemplate(log), where, turn, &parent).localPosition(), {-2, 3, 0}));
}

TEST(Clone, FindWithTagSkipsInactiveAndDestroyedObjects) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& first, GameObject& firstParent)> prepare;
    const char* found;  // null: nothing found
  };
  const Case cases[] = {
      {"active", [](Engine&, GameObject&, GameObject&) {}, "First"},
      {"inactive", [](Engine&, GameObject& o, GameObject&) { o.SetActive(false); }, nullptr},
      {"under an inactive parent", [](Engine&, GameObject&, GameObject& p) { p.SetActive(false); }, nullptr},
      {"destroy pending", [](Engine& e, GameObject& o, GameObject&) { e.Destroy(o); }, nullptr},
      {"parent's destroy pending", [](Engine& e, GameObject&, GameObject& p) { e.Destroy(p); }, nullptr},
      {"destroyed, another one left",
       [](Engine& e, GameObject& o, GameObject&) {
         // The second object is made while the first is still waiting to be destroyed, so both
         // carry the tag and the search must pass over the first.
         e.Destroy(o);
         MakeObject(e, "Second").setTag("Node");
       },
       "Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = MakeEngine();
    GameObject& parent = MakeObject(*engine, "Parent");
    GameObject& first = MakeObject(*engine, "First", &parent);
    first.setTag("Node");
    // A decoy in plain view: the search must go by the tag and not return just any active object.
    MakeObject(*engine, "Other").setTag("Cutter");
    c.prepare(*engine, first, parent);
    // No frame has run since prepare, so a pending destroy must hide the object, and everything
    // under it, at once.
    GameObject* found = engine->FindWithTag("Node");
    if (c.found) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name(), c.found);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrameWithTheWholeSubtree) {
  // Asking for the parent alone, for the child first, or for the same object twice must all end
  // the same way.
  const std::vector<std::vector<const char*>> orders = {{"Victim"}, {"Child", "Victim"}, {"Victim", "Child", "Victim"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    CallLog log;
    auto engine = MakeEngine();
    Recorder& killer = MakeRecorder(*engine, log, "Killer");
    GameObject& holder = MakeObject(*engine, "Holder");
    Recorder& victim = MakeRecorder(*engine, log, "Victim", &holder);
    Recorder& child = MakeRecorder(*engine, log, "Child", &victim.gameObject());
    child.gameObject().Add<MeshRenderer>(MeshKind::Sphere, nullptr);
    child.gameObject().Add<TriggerVolume>();
    const Ref<GameObject> victimRef(&victim.gameObject()), childRef(&child.gameObject());
    const Ref<Recorder> childBehaviour(&child);
    killer.onUpdate = [&] {
      // Acts in the second frame only, once the Starts are over. In the third frame the names are
      // gone, and dereferencing the result of FindByName would fail.
      if (killer.updates != 2) return;
      // The last order looks up Child and Victim after Victim has been marked, so FindByName must
      // still return objects that wait for their destroy, unlike FindWithTag.
      for (const char* name : order) engine->Destroy(*engine->FindByName(name));
      EXPECT_TRUE(victim.gameObject().destroyed());
      log.push_back("destroy asked");
    };

    engine->Frame(0.02);
    log.clear();
    engine->Frame(0.02);
    // The killer updates first, yet the victim and its child still get their Update in this same
    // frame.
    EXPECT_EQ(log, (CallLog{"Killer.Update", "destroy asked", "Victim.Update", "Child.Update"}))
        << "the object lives until the end of the frame";
    // Nobody resets these references: they must turn empty by themselves, for the child's object
    // and behaviour as well as for the victim.
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childBehaviour);
    EXPECT_EQ(childBehaviour.get(), nullptr);
    EXPECT_EQ(holder.childCount(), 0u);
    EXPECT_EQ(engine->FindByName("Child"), nullptr);
    EXPECT_TRUE(engine->meshRenderers().empty());

    log.clear();
    engine->Frame(0.02);
    EXPECT_EQ(log, CallLog{"Killer.Update"});
  }
}

// Destroys leave places among a parent's children, closed up later: whatever
// is destroyed, in one frame or over several with new children between, the
// rest keep their order for children by index, for Update and for the
// renderers, and new children join at the end.
TEST(Destroy, TheRestKeepTheirOrderWhereverTheDestroyedOnesStood) {
  // The two lists must not share an index, since a kid destroyed in the first round is no longer
  // there for the second. For example {1, 3} then {6, 0} leaves Kid2, Kid4, Kid5, Kid7 and the
  // three late ones, in that order.
  struct Case {
    std::vector<int> first, second;  // kids destroyed before and after three late children come
  } cases[] = {{{0}, {}},        {{7}, {}},          {{2}, {5}},          {{1, 3}, {6, 0}},
               {{0, 1, 2, 3, 4}, {5}}, {{0, 1, 2, 3, 4, 5}, {7}}, {{7, 0, 3}, {1, 2, 4, 5}}, {{}, {0, 1, 2, 3, 4, 5, 6, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.first) + " then " + ::testing::PrintToString(c.second));
    CallLog log;
    auto engine = MakeEngine();
    GameObject& holder = MakeObject(*engine, "Holder");
    auto add = [&](const std::string& name) {
      Recorder& r = MakeRecorder(*engine, log, name, &holder);
      r.gameObject().Add<MeshRenderer>(MeshKind::Sphere, nullptr);
      return &r;
    };
    // These pointers are not cleared when a kid goes, so each may be used only until the frame
    // that removes it.
    std::vector<Recorder*> kids;
    for (int i = 0; i < 8; ++i) kids.push_back(add("Kid" + std::to_string(i)));
    engine->Frame(0.02);
    for (int i : c.first) engine->Destroy(kids[size_t(i)]->gameObject());
    // Ends the first round before the late children come, so they join a parent that already has
    // gaps.
    engine->Frame(0.02);
    for (int i = 0; i < 3; ++i) add("Late" + std::to_string(i));
    engine->Frame(0.02);
    for (int i : c.second) engine->Destroy(kids[size_t(i)]->gameObject());
    engine->Frame(0.02);

    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
      const auto gone = [i](const std::vector<int>& v) { return std::find(v.begin(), v.end(), i) != v.end(); };
      if (!gone(c.first) && !gone(c.second)) names.push_back("Kid" + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) names.push_back("Late" + std::to_string(i));
    // The counts must match before the loop below may index the renderers and read names from the
    // children.
    ASSERT_EQ(holder.childCount(), names.size());
    ASSERT_EQ(engine->meshRenderers().size(), names.size());
    CallLog expected;
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(holder.child(i)->name(), names[i]) << "child " << i;
      EXPECT_EQ(engine->meshRenderers()[i]->gameObject().name(), names[i]) << "renderer " << i;
      expected.push_back(names[i] + ".Update");
    }
    EXPECT_EQ(holder.child(names.size()), nullptr);
    log.clear();
    engine->Frame(0.02);
    EXPECT_EQ(log, expected);
  }
}

// A destroyed object's place in the placement store goes to the next new
// object: references to the old one, and its routines, must not come back.
TEST(Destroy, AReusedPlaceRevivesNoReferenceOrRoutineOfTheObjectThatHadIt) {
  CallLog log;
  auto engine = MakeEngine();
  Recorder& old = MakeRecorder(*engine, log, "Old");
  const Ref<GameObject> oldObject(&old.gameObject());
  const Ref<Recorder> oldBehaviour(&old);
  const ObjectHandle oldHandle = old.gameObject().handle();
  bool ran = false;
  // The wait is 0.05 s and the object goes after 0.02 s, so it cannot have run yet. The five
  // frames further down add 0.1 s, far past the time at which it would have.
  Behaviour::StartRoutineOn(old.gameObject(), Clock::Real, 0.05, [&] { ran = true; });
  engine->Destroy(old.gameObject());
  engine->Frame(0.02);

  GameObject& next = MakeObject(*engine, "Next");
  ASSERT_EQ(next.handle().slot, oldHandle.slot) << "the place is reused, so the case is the one meant";
  // Same slot but a different handle: the handle must hold more than the slot, or an old reference
  // would now point at the new object.
  EXPECT_NE(next.handle(), oldHandle);
  EXPECT_FALSE(oldObject);
  EXPECT_FALSE(oldBehaviour);
  // Writing and reading back shows that the new object really owns the reused place, and it must
  // be active like any new object.
  next.setLocalPosition({1, 2, 3});
  EXPECT_EQ(next.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(next.activeSelf());
  for (int i = 0; i < 5; ++i) engine->Frame(0.02);
  EXPECT_FALSE(ran) << "the routine ended with its object";
  const Ref<GameObject> nextRef(&next);
  EXPECT_EQ(nextRef.get(), &next);
}

TEST(Destroy, ARootObjectLeavesTheRootList) {
  auto engine = MakeEngine();
  GameObject& keep = MakeObject(*engine, "Keep");
  GameObject& drop = MakeObject(*engine, "Drop");
  engine->Destroy(drop);
  EXPECT_EQ(engine->roots().size(), 2u) << "nothing changes before the frame ends";
  engine->Frame(0.02);
  // Stops the test unless exactly one root is left, as the next line reads the first entry.
  ASSERT_EQ(engine->roots().size(), 1u);
  EXPECT_EQ(engine->roots()[0].get(), &keep);
}

}  // namespace
}  // namespace snipnet
