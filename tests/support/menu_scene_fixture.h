#pragma once
// The real game scenes driven through the automation interface, over a store
// file that a test may fill before the game first opens it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "automation/session.h"
#include "platform/prefs.h"

namespace snipnet::menu_scene {

using Json = nlohmann::json;

// Today's day of the year, as the game reads it.
int Today();

class GameSession {
 public:
  // `prepare` writes the store before the game opens it, and `beforeLaunch`
  // runs once it is closed again; the session then waits for the splash
  // scene to hand over to the game scene. The store file is `storePath`, or
  // one named after the test in the scratch folder.
  explicit GameSession(const std::function<void(PrefStore&)>& prepare = {}, const std::string& storePath = {},
                       const std::function<void()>& beforeLaunch = {});
  ~GameSession();

  // Runs a command that must succeed.
  Json Do(const std::string& command);
  // Runs a command, whatever its answer.
  Json Command(const std::string& command) { return session_->Command(command); }
  Json State() { return Do("state"); }
  Json Prefs() { return Do("prefs")["prefs"]; }
  // Clips played since the last call, as "source:clip" in order.
  std::vector<std::string> Sounds();
  // The same with their volumes: "source:clip" -> volume of its last play.
  std::map<std::string, float> SoundVolumes();
  bool quitRequested() const { return session_->quitRequested(); }
  // Every object of the scene, untagged ones included.
  size_t ObjectCount();
  // How often the game has asked the platform for leave to notify.
  int NotifyAsks();

  // Starts a game from the menu with the play button.
  // A game is played in a scene load of its own, started the frame after the press.
  void Play() {
    Do("press play");
    Do("frames 1");
  }
  // A short swipe across the node that lies nearest the screen centre.
  void TouchNode();
  // A short swipe through the middle of one segment, clear of every node;
  // waits until the cut is scored. False when no segment is clear enough.
  bool CutOneSegment();

 private:
  std::string path_;
  std::unique_ptr<AutomationSession> session_;
};

// Readers for a `prefs` answer and a `state` answer.
int IntPref(const Json& prefs, const std::string& key);
float FloatPref(const Json& prefs, const std::string& key);
std::string StringPref(const Json& prefs, const std::string& key);
bool Visible(const Json& state, const std::string& control);
std::string Label(const Json& state, const std::string& label);

}  // namespace snipnet::menu_scene
