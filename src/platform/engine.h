#pragma once
// The engine the game is written against: scenes by build index, objects,
// time and timed routines, trigger contacts, UI input, animation, audio and the
// platform services. One Engine per running game. The host (a backend, the
// automation, the program) makes it as an EngineHost (platform/engine_host.h),
// drives its frames and feeds it input; the game only ever holds an Engine&,
// so those calls are out of its reach.
//
// A frame, in order: clocks advance; queued input and focus events are
// delivered; fixed steps of 0.02 s run while accumulated game time allows,
// each reporting newly started contacts; new behaviours get Start; active
// behaviours get Update; animators advance; due routines run; destroyed
// objects and a requested scene load take effect. The backend then draws,
// reading world placements from one pass over the placement store.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animator.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/bounded_log.h"
#include "platform/effects.h"
#include "platform/input.h"
#include "platform/notifications.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/placement.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/routines.h"
#include "platform/scene_start.h"
#include "platform/store_lease.h"
#include "platform/time.h"
#include "platform/trigger_contacts.h"
#include "platform/ui.h"
#include "platform/ui_events.h"

namespace snipnet {

using SceneBuilder = std::function<void(Engine&)>;

// Where each registered component keeps its place in the engine's registries.
struct RegistrySlots {
  static uint32_t& Kind(Component& c) { return c.registryIndex_; }
  template <class T>
  static uint32_t& KindOf(T& c) { return Kind(c); }
  static uint32_t& Updater(Behaviour& b) { return b.updaterIndex_; }
  static uint32_t& Body(TriggerVolume& v) { return v.bodyIndex_; }
};

struct EngineServices {
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<NotificationScheduler> notifications;
  std::unique_ptr<AppServices> app;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<StoreLease> lease;  // none: the store is this copy's alone
};

class Engine {
 public:
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Scenes. A load takes effect at the end of the frame: the scene is built
  // with the generator seeded from `start` (seed 0: a seed drawn from the
  // generator itself), game time running at scale 1 and its fixed steps
  // counted from 0, so that what the scene does follows from its start.
  void LoadScene(int buildIndex, SceneStart start = {});
  int activeScene() const { return activeScene_; }
  // What the active scene was loaded from (its seed as drawn).
  const SceneStart& sceneStart() const { return sceneStart_; }
  // The game in play ended; a host that records games keeps it.
  void ReportGameEnd(const GameOutcome& outcome, const GameLoss& loss = {});

  // Objects.
  std::unique_ptr<GameObject> NewObject(std::string name);
  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& t, Vec3 worldPosition, Quat worldRotation,
                          GameObject* parent = nullptr);
  void Destroy(GameObject& object);  // takes effect at the end of the frame
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& r : roots_)
      if (auto* t = r->GetInChildren<T>()) return t;
    return nullptr;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // Asks the host to close the game.
  void Quit() { quit_ = true; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  const Input& input() const { return input_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Random& random() { return random_; }
  // Flashes and pops drawn over the scene; they change no game state.
  Effects& effects() { return effects_; }
  const Effects& effects() const { return effects_; }
  PrefStore& prefs() { return *services_.prefs; }
  const PrefStore& prefs() const { return *services_.prefs; }
  NotificationScheduler& notifications() { return *services_.notifications; }
  AppServices& app() { return *services_.app; }
  const AppServices& app() const { return *services_.app; }
  AudioDevice& audio() { return *services_.audio; }
  // Whether this copy of the game keeps the store, and asking for it.
  StoreLease& storeLease() { return *services_.lease; }
  const StoreLease& storeLease() const { return *services_.lease; }

  // Routines (see Behaviour::StartRoutine).
  void StartRoutine(const GameObject& owner, Clock clock, double seconds, std::function<void()> action) {
    routines_.Start(owner.handle(), clock, seconds, std::move(action));
  }

  // Used by GameObject as objects and components join the scene.
  void Register(GameObject& object);  // the object and its subtree
  void RegisterComponent(Component& component);
  // Used by a registered TriggerVolume that becomes or stops being a body.
  void BodyChanged(TriggerVolume& volume);

  // The placement of every object (see platform/placement.h).
  PlacementPool& placements() { return placements_; }
  const PlacementPool& placements() const { return placements_; }

 protected:
  // Only a host makes one (and so only a host ends one).
  explicit Engine(EngineServices services, uint32_t seed = 1);
  ~Engine();

 private:
  friend class EngineHost;
  friend class AudioSource;  // notes each played clip for the sound log

  // The registries components are sorted into once, as they join the scene.
  enum Kind : uint8_t { kOther, kBehaviour, kVolume, kMesh, kLine, kAnimator, kCanvas };
  template <class T>
  using KindRegistry = Registry<T, &RegistrySlots::KindOf<T>>;
  // What the Update walk needs to pass a behaviour by, kept beside it so the
  // walk reads one dense array instead of every behaviour.
  struct UpdaterState {
    uint32_t ownerSlot = kNoSlot;
    bool started = false;
  };

  void DeliverEvents();
  void BroadcastFocus(bool gained);
  void BroadcastScreenSize();
  void FixedStep();
  void StartPending();
  void UpdateBehaviours();
  void AdvanceAnimators();
  void FlushDestroyed();
  void ApplySceneLoad();
  void RetryUnkeptPrefs();
  void FollowStoreLease();
  void ClearScene();
  void NoteSoundPlayed(const AudioSource& s);
  void UnregisterSubtrees(const std::vector<GameObject*>& tops);

  // First, so that it outlives every object.
  PlacementPool placements_;
  EngineServices services_;
  Time time_;
  Effects effects_{time_};
  Input input_;
  Camera camera_;
  Random random_;
  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  SceneStart pendingSceneStart_;
  SceneStart sceneStart_;
  class InputTap* tap_ = nullptr;
  bool quit_ = false;
  double nextPrefsRetry_ = 0;  // real time

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> destroyQueue_;
  KindRegistry<Behaviour> behaviours_;
  Registry<Behaviour, &RegistrySlots::Updater, UpdaterState> updaters_;  // the behaviours wanting Update
  std::vector<Behaviour*> pendingStart_;
  KindRegistry<TriggerVolume> volumes_;
  Registry<TriggerVolume, &RegistrySlots::Body> bodies_;  // the volumes that are bodies
  KindRegistry<MeshRenderer> meshRenderers_;
  KindRegistry<LineRenderer> lineRenderers_;
  KindRegistry<Animator> animators_;
  KindRegistry<Canvas> canvases_;
  Routines routines_{time_, placements_};
  EventSystem eventSystem_{input_, camera_};
  TriggerContacts contacts_;

  // The sound log, for the automation interface (see EngineHost::RecordSounds).
  static constexpr size_t kLoggedSounds = 4096;
  bool recordSounds_ = false;
  BoundedLog<SoundEvent> sounds_{kLoggedSounds};
};

}  // namespace snipnet
