#pragma once
// What the game scene builder made, handed to the wiring step that fills in
// every reference field of every behaviour.
#include <array>

#include "audio/sound_effects.h"
#include "platform/engine.h"
#include "scenes/building/board_list.h"
#include "scenes/building/theme_list.h"

namespace snipnet {

class Add;
class AdvertReports;
class AspectRatio;
class BackGroundAction;
class BoardScreen;
class Cut;
class Data;
class Lines;
class Market;
class Menu;
class Music;
class MusicLevel;
class NotificationsController;
class PlayReports;
class Privacy;
class RunRank;
class SaveNotice;
class ElsewhereNotice;
class Teach;
class TeachReports;
class ThemeRepaint;
class Wallet;

struct SceneMaterials {
  MaterialPtr graph, line, coin;       // shared by every node, segment and coin
  MaterialPtr error;                   // a node the swipe touched
  MaterialPtr circleBackGroundAction;  // the falling background shapes
};

// The tables through which the subsystems reach the game controller, and the
// theme applier the swipe; all of them sit on the canvas.
struct SceneTables {
  PlayReports* reports = nullptr;  // what the playfield and the swipe report to the controller
  MusicLevel* musicLevel = nullptr;
  TeachReports* teachReports = nullptr;
  AdvertReports* advertReports = nullptr;
  Wallet* wallet = nullptr;
  ThemeRepaint* menuRepaint = nullptr;
  ThemeRepaint* cutRepaint = nullptr;
};

struct SceneParts {
  GameObject* canvas = nullptr;
  Menu* menu = nullptr;
  Data* data = nullptr;
  Cut* cut = nullptr;
  SceneTables tables;
  Market* market = nullptr;
  Music* music = nullptr;
  Teach* teach = nullptr;
  AspectRatio* aspectRatio = nullptr;
  BackGroundAction* background = nullptr;
  NotificationsController* notifications = nullptr;
  Add* add = nullptr;
  Privacy* privacy = nullptr;
  SaveNotice* saveNotice = nullptr;
  ElsewhereNotice* elsewhereNotice = nullptr;
  BoardScreen* boardScreen = nullptr;
  RunRank* runRank = nullptr;  // on the lose screen's board line
  Lines* lines = nullptr;              // the network present when the scene loads
  Template networkTemplate;
  Template probeTemplate;
  GameObject* lineCut = nullptr;
  std::array<AudioSource*, kEffectChannels.size()> effects{};  // named as kEffectChannels
  AudioSource* melody[3] = {nullptr, nullptr, nullptr};   // musicSource1..3
  AudioSource* backing[3] = {nullptr, nullptr, nullptr};  // musicSourceBackground1..3
  SceneMaterials materials;
  ThemeListParts themeList;
  BoardListParts boardList;
};

}  // namespace snipnet
