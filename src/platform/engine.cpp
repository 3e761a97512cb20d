#include "platform/engine.h"
#include "platform/engine_host.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/input_tap.h"
#include "platform/prefetch.h"

namespace snipnet {
namespace {
// Values the store could not keep are handed over again this often (real seconds).
constexpr double kPrefsRetrySeconds = 1.0;

}  // namespace

Engine::Engine(EngineServices services, uint32_t seed)
    : services_(std::move(services)), random_(seed) {
  assert(services_.prefs && services_.notifications && services_.app && services_.audio);
  if (!services_.lease) services_.lease = std::make_unique<SoleStoreLease>();
  if (!services_.lease->held()) services_.prefs->SuspendKeeping();
}

Engine::~Engine() { ClearScene(); }

void EngineHost::RegisterScene(int buildIndex, SceneBuilder builder) {
  scenes_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex, SceneStart start) {
  pendingScene_ = buildIndex;
  pendingSceneStart_ = start;
}

void Engine::ReportGameEnd(const GameOutcome& outcome, const GameLoss& loss) {
  if (tap_) tap_->GameEnded(static_cast<EngineHost&>(*this), outcome, loss);
}

std::unique_ptr<GameObject> Engine::NewObject(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& Engine::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  roots_.push_back(std::move(object));
  Register(ref);
  return ref;
}

GameObject& Engine::Instantiate(const Template& t, GameObject* parent) {
  auto object = t(*this);
  return parent ? parent->AddChild(std::move(object)) : AddRoot(std::move(object));
}

GameObject& Engine::Instantiate(const Template& t, Vec3 worldPosition, Quat worldRotation,
                                GameObject* parent) {
  GameObject& o = Instantiate(t, parent);
  o.setPosition(worldPosition);
  o.setRotation(worldRotation);
  return o;
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

namespace {
bool Pending(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->destroyed()) return true;
  return false;
}
GameObject* FindIn(GameObject& o, const std::function<bool(const GameObject&)>& pred) {
  if (pred(o)) return &o;
  for (const auto& c : o.children())
    if (auto* f = FindIn(*c, pred)) return f;
  return nullptr;
}
}  // namespace

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& r : roots_) {
    auto* f = FindIn(*r, [&](const GameObject& o) {
      return o.tag() == tag && o.activeInHierarchy() && !Pending(o);
    });
    if (f) return f;
  }
  return nullptr;
}

GameObject* Engine::FindByName(std::string_view name) const {
  for (const auto& r : roots_)
    if (auto* f = FindIn(*r, [&](const GameObject& o) { return o.name() == name; })) return f;
  return nullptr;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  for (const auto& r : roots_) r->ForEachInSubtree(fn);
}

void EngineHost::QueuePointer(PointerPhase phase, Vec2 pixelTopLeft) {
  const Vec2 pixel{std::round(pixelTopLeft.x), std::round(pixelTopLeft.y)};
  if (tap_) tap_->Pointer(time_.frame() + 1, phase, pixel);
  eventSystem_.QueuePointer(phase, pixel);
}

void EngineHost::SetScreenSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == camera_.width_ && height == camera_.height_) return;
  if (tap_) tap_->ScreenSize(time_.frame() + 1, width, height);
  camera_.width_ = width;
  camera_.height_ = height;
  eventSystem_.QueueScreenSize();
}

void Engine::Register(GameObject& object) {
  if (object.registered_) return;
  object.registered_ = true;
  for (const auto& c : object.components_) RegisterComponent(*c);
  for (const auto& child : object.children_) Register(*child);
}

void Engine::RegisterComponent(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    c.kind_ = kBehaviour;
    behaviours_.Add(b);
    if (b->wantsUpdate()) updaters_.Add(b, {b->ownerSlot_, b->started_});
    pendingStart_.push_back(b);
  } else if (auto* v = dynamic_cast<TriggerVolume*>(&c)) {
    c.kind_ = kVolume;
    volumes_.Add(v);
    if (v->body_) bodies_.Add(v);
  } else if (auto* m = dynamic_cast<MeshRenderer*>(&c)) {
    c.kind_ = kMesh;
    meshRenderers_.Add(m);
  } else if (auto* l = dynamic_cast<LineRenderer*>(&c)) {
    c.kind_ = kLine;
    lineRenderers_.Add(l);
  } else if (auto* a = dynamic_cast<Animator*>(&c)) {
    c.kind_ = kAnimator;
    animators_.Add(a);
  } else if (auto* cv = dynamic_cast<Canvas*>(&c)) {
    c.kind_ = kCanvas;
    canvases_.Add(cv);
  }
}

void Engine::BodyChanged(TriggerVolume& volume) {
  if (volume.body_) {
    bodies_.Add(&volume);
  } else {
    bodies_.Remove(&volume);
  }
}

std::vector<GameObject*> EngineHost::Canvases() const {
  std::vector<GameObject*> out;
  for (auto* c : canvases_.items()) out.push_back(&c->gameObject());
  return out;
}

// Each component leaves its kind's registry by the place it knows: no search.
void Engine::UnregisterSubtrees(const std::vector<GameObject*>& tops) {
  bool volumeLeft = false;
  for (GameObject* top : tops)
    top->ForEachInSubtree([&](GameObject& o) {
      o.registered_ = false;
      for (const auto& owned : o.components_) {
        Component& c = *owned;
        switch (c.kind_) {
          case kBehaviour: {
            auto& b = static_cast<Behaviour&>(c);
            behaviours_.Remove(&b);
            updaters_.Remove(&b);
            // Only behaviours that never started wait in this short list.
            if (!b.started_) std::erase(pendingStart_, &b);
            break;
          }
          case kVolume:
            volumes_.Remove(static_cast<TriggerVolume*>(&c));
            bodies_.Remove(static_cast<TriggerVolume*>(&c));
            volumeLeft = true;
            break;
          case kMesh: meshRenderers_.Remove(static_cast<MeshRenderer*>(&c)); break;
          case kLine: lineRenderers_.Remove(static_cast<LineRenderer*>(&c)); break;
          case kAnimator: animators_.Remove(static_cast<Animator*>(&c)); break;
          case kCanvas: canvases_.Remove(static_cast<Canvas*>(&c)); break;
          default: break;
        }
        c.kind_ = kOther;
      }
    });
  if (volumeLeft) contacts_.Forget([](const TriggerVolume& v) { return v.registryIndex_ == kNoSlot; });
}

void Engine::NoteSoundPlayed(const AudioSource& s) {
  if (recordSounds_)
    sounds_.Add({time_.realTime(), s.name, s.clip ? s.clip->name : "", s.volume()});
}

void EngineHost::Frame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++time_.frame_;
  time_.unscaledDeltaTime_ = float(realDelta);
  time_.deltaTime_ = float(realDelta * time_.timeScale_);
  time_.realTime_ += realDelta;
  time_.gameTime_ += realDelta * time_.timeScale_;
  time_.fixedAccumulator_ += realDelta * time_.timeScale_;

  DeliverEvents();
  while (time_.fixedAccumulator_ + Time::kRounding >= Time::kFixedStep) {
    time_.fixedAccumulator_ -= Time::kFixedStep;
    FixedStep();
  }
  StartPending();
  UpdateBehaviours();
  AdvanceAnimators();
  routines_.RunDue();
  FlushDestroyed();
  FollowStoreLease();
  ApplySceneLoad();
  RetryUnkeptPrefs();
}

void Engine::DeliverEvents() {
  while (const auto e = eventSystem_.DeliverUntilBehaviourEvent(canvases_.items())) {
    if (e->kind == EventSystem::BehaviourEvent::Focus) {
      BroadcastFocus(e->gained);
    } else {
      BroadcastScreenSize();
    }
  }
}

void Engine::BroadcastFocus(bool gained) {
  const size_t n = behaviours_.items().size();
  for (size_t i = 0; i < n && i < behaviours_.items().size(); ++i) {
    Behaviour* b = behaviours_.items()[i];
    if (b->gameObject().activeInHierarchy()) b->OnFocus(gained);
  }
}

// In start order, so that a behaviour that measures the screen for others
// (the layout, the box) has done so before they read it.
void Engine::BroadcastScreenSize() {
  std::vector<Behaviour*> listeners;
  for (Behaviour* b : behaviours_.items())
    if (b->started_ && b->gameObject().activeInHierarchy()) listeners.push_back(b);
  std::stable_sort(listeners.begin(), listeners.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->startOrder() < b->startOrder();
  });
  // Objects are destroyed at the end of the frame, so every listener lives through this.
  for (Behaviour* b : listeners) b->OnScreenSizeChanged();
}

// Contacts start from the bodies of active objects; each new one reaches the
// behaviours of both objects, unless one of them has gone meanwhile.
void Engine::FixedStep() {
  std::vector<const TriggerVolume*> bodies;
  for (const TriggerVolume* v : bodies_.items())
    if (placements_.ActiveInHierarchy(v->ownerSlot_)) bodies.push_back(v);
  for (auto [a, b] : contacts_.Step(bodies, volumes_.items())) {
    const Ref<GameObject> ra(a), rb(b);
    auto deliver = [](const Ref<GameObject>& self, const Ref<GameObject>& other) {
      GameObject* s = self.get();
      GameObject* o = other.get();
      if (!s || !o) return;
      std::vector<Behaviour*> bs;
      for (const auto& c : s->components())
        if (c->kind_ == kBehaviour) bs.push_back(static_cast<Behaviour*>(c.get()));
      for (auto* beh : bs) beh->OnTriggerEnter(*o);
    };
    deliver(ra, rb);
    deliver(rb, ra);
  }
}

// Saving resumes by itself once the disk has room again or another program's
// lock has gone, without waiting for the player's next write.
void Engine::RetryUnkeptPrefs() {
  PrefStore& store = prefs();
  if (!store.HasUnkeptWrites() || !time_.Reached(Clock::Real, nextPrefsRetry_)) return;
  nextPrefsRetry_ = time_.realTime_ + kPrefsRetrySeconds;
  store.KeepPending();
}

void Engine::FollowStoreLease() {
  StoreLease& lease = storeLease();
  switch (lease.Poll()) {
    case StoreLease::Change::None: return;
    case StoreLease::Change::Asked:
      // What this copy holds is saved before the other may read it.
      prefs().KeepPending();
      prefs().SuspendKeeping();
      lease.GiveUp();
      return;
    case StoreLease::Change::Granted:
      // The other copy may have changed anything: the scene starts again
      // from the store as it is now.
      prefs().ReadAfresh();
      if (activeScene_ >= 0 && pendingScene_ < 0) LoadScene(activeScene_);
      return;
  }
}

void Engine::StartPending() {
  // Behaviours created by a Start are started in the same phase.
  for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
    std::vector<Behaviour*> batch;
    std::vector<Behaviour*> waiting;
    for (auto* b : pendingStart_) {
      if (placements_.ActiveInHierarchy(b->ownerSlot_)) batch.push_back(b);
      else waiting.push_back(b);
    }
    if (batch.empty()) return;
    pendingStart_ = std::move(waiting);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->startOrder() < b->startOrder(); });
    for (auto* b : batch) {
      // An object destroyed by an earlier Start lives until the end of the frame.
      b->started_ = true;
      if (UpdaterState* state = updaters_.hotOf(*b)) state->started = true;
      b->Start();
    }
  }
}

void Engine::UpdateBehaviours() {
  // Behaviours added by an Update join the list without being updated this frame.
  const std::vector<Behaviour*>& updaters = updaters_.items();
  const std::vector<UpdaterState>& states = updaters_.hot();
  const size_t n = updaters.size();
  // The behaviours themselves lie scattered over the heap: the ones a few
  // places ahead are fetched while this one runs, their first fields with
  // them (a behaviour's own fields start past the engine's share of it).
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const auto* ahead = reinterpret_cast<const char*>(updaters[i + kAhead]);
      PrefetchForRead(ahead);
      PrefetchForRead(ahead + 64);
      PrefetchForRead(&placements_[states[i + kAhead].ownerSlot]);
    }
    const UpdaterState state = states[i];
    if (state.started && placements_.ActiveInHierarchy(state.ownerSlot)) updaters[i]->Update();
  }
}

void Engine::AdvanceAnimators() {
  const std::vector<Animator*>& animators = animators_.items();
  for (size_t i = 0; i < animators.size(); ++i)
    if (placements_.ActiveInHierarchy(animators[i]->ownerSlot_)) animators[i]->Advance(time_.unscaledDeltaTime_);
}

void Engine::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Destroying an object takes its subtree with it: keep only the topmost ones.
    std::vector<GameObject*> tops;
    for (GameObject* o : queue) {
      bool ancestorQueued = false;
      for (GameObject* p = o->parent(); p; p = p->parent())
        if (p->destroyPending_) ancestorQueued = true;
      if (!ancestorQueued) tops.push_back(o);
    }
    UnregisterSubtrees(tops);
    for (GameObject* o : tops) {
      if (const GameObject* pressed = eventSystem_.pressed(); pressed && Pending(*pressed)) eventSystem_.DropPress();
      if (GameObject* parent = o->parent()) {
        auto owned = parent->DetachChild(*o);  // destroyed here
      } else {
        std::erase_if(roots_, [&](const auto& r) { return r.get() == o; });
      }
    }
  }
}

void Engine::ClearScene() {
  std::vector<GameObject*> tops;
  for (const auto& r : roots_) tops.push_back(r.get());
  UnregisterSubtrees(tops);
  for (auto& r : roots_) r.reset();  // first to last, on every standard library
  roots_.clear();
  destroyQueue_.clear();
  routines_.Clear();
  pendingStart_.clear();
  contacts_.Clear();
  eventSystem_.DropPress();
}

void Engine::ApplySceneLoad() {
  if (pendingScene_ < 0) return;
  const int index = pendingScene_;
  pendingScene_ = -1;
  auto it = scenes_.find(index);
  if (it == scenes_.end()) return;
  ClearScene();
  activeScene_ = index;
  sceneStart_ = pendingSceneStart_;
  if (sceneStart_.seed == 0) sceneStart_.seed = random_.NextSeed();
  random_.Seed(sceneStart_.seed);
  time_.timeScale_ = 1;
  time_.fixedAccumulator_ = 0;
  it->second(*this);
  if (tap_) tap_->SceneLoaded(static_cast<const EngineHost&>(*this), index, sceneStart_);
}

}  // namespace snipnet
