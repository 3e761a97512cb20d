/*
 * Connects behaviours that already exist to one another, to the screen elements and to the loaded
 * content. WireGameScene takes them step by step, and the steps find elements by name through
 * Elements, which carries the name of the behaviour that needs them. Afterwards control runs
 * through the callbacks set here: touches reach the menu and the swipe, and what happens in the
 * network reaches the menu through the tables in parts.tables. The steps share those tables, some
 * filling them and others handing them to the behaviours that use them. A required animation
 * controller that is not found ends the wiring with an exception.
 */
#include "scenes/wiring/game_wiring.h"

#include <stdexcept>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "cutting/cut.h"
#include "game/daily_record.h"
#include "game/menu.h"
#include "game/elsewhere_notice.h"
#include "game/save_notice.h"
#include "onboarding/teach.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "presentation/aspect_ratio.h"
#include "presentation/background_action.h"
#include "presentation/falling_shape.h"
#include "scenes/wiring/controller_tables.h"
#include "scoreboard/board_screen.h"
#include "scoreboard/run_rank.h"
#include "services/add.h"
#include "services/notifications_controller.h"
#include "services/privacy.h"
#include "themes/data.h"
#include "themes/market.h"

namespace snipnet {
namespace {

// Reads named elements for one behaviour, naming it when one is missing.
class Elements {
 public:
  // Keeps a reference to the index and so must not outlive it; the instances here are locals or
  // temporaries that end with the wiring call.
  Elements(const UiIndex& ui, std::string who) : ui_(ui), who_(std::move(who)) {}
  // The index returns a reference, so a missing name cannot come back as an empty Ref that fails
  // later.
  Ref<GameObject> Object(const std::string& name) const { return &ui_.Get(name, who_); }
  template <class T>
  Ref<T> Component(const std::string& name) const { return &ui_.GetComponent<T>(name, who_); }
  // Returns the group's components in the order of the index. One element without a T stops the
  // wiring instead of being skipped: an object in PaintGroup::Images that carries no Image throws,
  // and the message gives both its name and the behaviour that asked.
  template <class T>
  std::vector<Ref<T>> Group(PaintGroup group) const {
    std::vector<Ref<T>> out;
    for (GameObject* o : ui_.Group(group)) {
      T* c = o->Get<T>();
      if (!c) throw std::runtime_error("screen layout (content/ui): \"" + o->name() +
                                       "\" is in a paint group its kind cannot take (needed by " + who_ + ")");
      out.push_back(c);
    }
    return out;
  }

 private:
  const UiIndex& ui_;
  std::string who_;
};

// Hands the menu its partners, elements, pictures, materials and sounds. The lists dailyDays and
// buts are appended to, not assigned, so a menu must be wired only once: a second pass would list
// each button twice.
void WireMenu(const SceneParts& parts, const UiIndex& ui, const GameContent& content) {
  Menu& m = *parts.menu;
  const Elements e(ui, "Menu");
  m.cut = parts.cut;
  m.data = parts.data;
  m.p = parts.privacy;
  m.lines = parts.lines;
  m.market = parts.market;
  m.msc = parts.music;
  m.tch = parts.teach;
  m.add = parts.add;
  m.contentFingerprint = content.fingerprint;

  m.menuUI = e.Object("menuUI");
  m.lastGame = e.Object("lastGame");
  m.versus = e.Component<Text>("versus");
  m.bestGame = e.Object("bestGame");
  m.youlose = e.Object("youlose");
  m.prelose = e.Object("prelose");
  m.pause = e.Object("pause");
  m.pauseBut = e.Object("pauseBut");
  m.moneyGame = e.Object("moneyGame");
  m.textScore = e.Object("textScore");
  m.teach = e.Object("teach");
  m.levelHunting = e.Object("levelHunting");
  m.author1 = e.Object("author1");
  m.author2 = e.Object("author2");
  m.author3 = e.Object("author3");
  // Field and element have different names here, unlike the lines around it. AspectRatio looks up
  // the same "advertisement" element, so renaming it in the layout affects both behaviours.
  m.adsReward = e.Object("advertisement");
  m.hand = e.Object("hand");
  m.left = e.Object("left");
  m.right = e.Object("right");

  m.maxTextScore = e.Component<Text>("maxTextScore");
  m.moneyScore = e.Component<Text>("moneyScore");
  m.moneyScore2 = e.Component<Text>("moneyScore2");
  m.moneyScore3 = e.Component<Text>("moneyScore3");
  m.levelNow = e.Component<Text>("levelNow");
  m.levelFuture = e.Component<Text>("levelFuture");
  m.progressBar = e.Component<Image>("progressBar");
  m.version = e.Component<Text>("version");
  m.notifications = e.Component<Image>("notifications");
  m.sound = e.Component<Image>("sound");
  m.music = e.Component<Image>("music");
  m.sliderSound = e.Component<Slider>("sliderSound");
  m.sliderMusic = e.Component<Slider>("sliderMusic");
  m.sliderSoundBackGround = e.Component<Image>("sliderSoundBackGround");
  m.sliderMusicBackGround = e.Component<Image>("sliderMusicBackGround");
  m.boardButton = e.Object("boardButton");
  // Only the reference is stored now; WireBoard gives the board screen its rows and texts in a
  // later step.
  m.boardScreen = parts.boardScreen;
  m.boardSwitchMark = e.Object("boardSwitchMark");
  m.boardNameRow = e.Object("boardNameRow");
  m.boardSwitchCaption = e.Component<Text>("boardSwitchCaption");
  m.boardNameCaption = e.Component<Text>("boardNameCaption");
  m.boardNames = content.boardNames;
  m.dailyStreak = e.Component<Text>("dailyStreak");
  m.dailyBest = e.Component<Text>("dailyBest");
  // The day number is part of the element's name and also its index in dailyDays, so the layout
  // must hold an unbroken run from dailyDay0. If kDays were 3, the loop would ask for dailyDay0,
  // dailyDay1 and dailyDay2.
  for (int day = 0; day < daily::kDays; ++day)
    m.dailyDays.push_back(e.Component<Image>("dailyDay" + std::to_string(day)));

  // Takes the place of the plain "Menu" used for elements, because these names are looked up in
  // the content's pictures and not in the screen layout.
  const std::string who = "Menu (content file pictures.json)";
  m.notificationsOn = content.pictures.Get("notificationsOn", who);
  m.notificationsOff = content.pictures.Get("notificationsOff", who);
  m.audioOn = content.pictures.Get("audioOn", who);
  m.audioOff = content.pictures.Get("audioOff", who);
  m.musicOn = content.pictures.Get("musicOn", who);
  m.musicOff = content.pictures.Get("musicOff", who);

  // Buttons are kept as whole objects, so the loop reads the index directly; Elements::Group would
  // demand one component type of each member.
  for (GameObject* button : ui.Group(PaintGroup::Buttons)) m.buts.push_back(button);
  m.images = e.Group<Image>(PaintGroup::Images);
  m.imagesUni = e.Group<Image>(PaintGroup::ImagesUni);
  m.texts = e.Group<Text>(PaintGroup::Texts);

  m.graph = parts.materials.graph;
  m.error = parts.materials.error;
  m.circleBackGroundAction = parts.materials.circleBackGroundAction;

  // Channels pair up by index, so parts.effects needs an entry for each of kEffectChannels, in the
  // same order.
  for (size_t channel = 0; channel < kEffectChannels.size(); ++channel)
    m.effects.SetChannel(channel, parts.effects[channel]);
  // The content check has seen every row's clip there.
  for (const SoundEffect& effect : kSoundEffects)
    m.effects.SetClip(effect.clip, content.sounds.clips.at(std::string(effect.clip)));
  m.urlPM = content.settings.storePage;

  // The sliders report every change to the sound settings.
  const Ref<Menu> menu = parts.menu;
  // Reached through the fields set above, so these lines must follow the slider lookups. The value
  // the slider passes is dropped, as the menu's operations take none, and the captured Ref makes a
  // change after the menu has gone do nothing.
  m.sliderSound->onValueChanged = [menu](float) { if (auto* x = menu.get()) x->SoundSlider(); };
  m.sliderMusic->onValueChanged = [menu](float) { if (auto* x = menu.get()) x->MusicSlider(); };
}

// The controllers are found by their names, as the menu's fields name them.
void WireAnimators(const SceneParts& parts) {
  Menu& m = *parts.menu;
  // Collects controllers from the whole engine, not just from below the canvas. When two share a
  // name, the one visited last replaces the other. The raw pointers are used only during this
  // call.
  std::map<std::string, Animator*> byName;
  parts.canvas->engine().ForEachObject([&](GameObject& o) {
    if (auto* a = o.Get<Animator>()) byName[a->name] = a;
  });
  // Serves the four controllers the menu requires. The tutorial's two are checked separately
  // below, so that their messages name the tutorial and not the menu.
  auto get = [&](const std::string& name) -> Animator* {
    auto it = byName.find(name);
    if (it == byName.end())
      throw std::runtime_error("content file animations.json: no controller named \"" + name + "\" (needed by Menu)");
    return it->second;
  };
  m.menu = get("menu");
  m.levelHunt = get("levelHunt");
  m.startGame = get("startGame");
  m.preLose = get("preLose");
  // Taken from the object that carries the Teach behaviour rather than from byName, so this
  // controller's own name does not matter here.
  Animator* teach = parts.teach->gameObject().Get<Animator>();
  if (!teach) throw std::runtime_error("content file animations.json: the tutorial overlay \"teach\" carries no controller");
  parts.teach->animator = teach;
  const auto text = byName.find("teachText");
  if (text == byName.end())
    throw std::runtime_error("content file animations.json: no controller named \"teachText\" (needed by the tutorial)");
  parts.teach->textAnimator = text->second;
}

// Sets up the swipe and the touch surface that drives it. The swipe's network is not assigned
// directly but arrives through the networkStarted report, so a restart that builds a new one
// replaces the old.
void WireCut(const SceneParts& parts, const UiIndex& ui) {
  Cut& c = *parts.cut;
  const Elements e(ui, "Cut");
  c.aspectRatio = parts.aspectRatio;
  // The field is called menu but receives the reports table. WireReports fills the scoring entries
  // afterwards, which works because the swipe keeps a handle to the shared table and not a copy of
  // its entries.
  c.menu = parts.tables.reports;
  c.teach = parts.teach;
  c.startCut = e.Object("startCut");
  c.endCut = e.Object("endCut");
  c.lineCut = parts.lineCut;
  c.searchCut = parts.probeTemplate;

  // A press on the play area is the menu's field button, which starts a game
  // when none runs and begins the swipe (not while a screen holds the menu
  // lock); dragging and releasing go to the swipe itself.
  const Ref<TouchSurface> touch = e.Component<TouchSurface>("playArea");
  // The handlers outlast this call, while parts is a local of BuildGameScene, so they capture
  // copies of the Refs and never parts itself.
  const Ref<Cut> cut = parts.cut;
  const Ref<Menu> menu = parts.menu;
  touch.get()->onPointerDown = [menu] {
    if (auto* m = menu.get()) m->MenuButtons(0);
  };
  touch.get()->onBeginDrag = [cut] { if (auto* x = cut.get()) x->BeginDragCut(); };
  touch.get()->onDrag = [cut] { if (auto* x = cut.get()) x->DragCut(); };
  touch.get()->onPointerUp = [cut] { if (auto* x = cut.get()) x->UpCut(); };
  // The swipe wakes the HUD from every touch handler that keeps it awake.
  parts.tables.reports->hudWake = [menu] { if (auto* m = menu.get()) m->EnableOffRenderGameUI(); };
  // Each network that starts (the first, and every one a restart builds) is the one the swipe feeds.
  parts.tables.reports->networkStarted = [cut](Ref<Lines> network) { if (auto* x = cut.get()) x->lines = network; };
}

// What the network, its nodes and coins report to the game controller, and
// what they read from it. A scored swipe is counted first and then held
// against the best single cut, as the cut's resolution orders them.
void WireReports(const SceneParts& parts) {
  // The same table to which WireCut adds hudWake and networkStarted. The entries set here are
  // different ones, so neither step overwrites the other.
  PlayReports& r = *parts.tables.reports;
  const Ref<Menu> menu = parts.menu;
  r.cutScored = [menu](int cut) {
    if (auto* m = menu.get()) {
      m->PlusCount(cut);
      m->NewCutRecord(cut);
    }
  };
  r.coinTaken = [menu] { if (auto* m = menu.get()) m->PlusMoney(); };
  r.nodeTouched = [menu](Ref<MeshRenderer> mr, Ref<GameObject> tr) {
    if (auto* m = menu.get()) m->PreLose(std::move(mr), std::move(tr));
  };
  // Reads the count at the moment of the call, so a caller sees each swipe already added by
  // cutScored; without a menu it is 0.
  r.score = [menu] { const Menu* m = menu.get(); return m ? m->count : 0; };
  // Passes on the error material that WireMenu stored in the menu, or null once the menu has gone.
  r.error = [menu] { const Menu* m = menu.get(); return m ? m->error : nullptr; };
}

// What the music, the tutorial, the market and the advert hooks need from the
// controller, and the theme's repaint of the menus and the swipe.
void WireControllerTables(const SceneParts& parts) {
  // The tables already exist and are filled in place, so it makes no difference whether a
  // behaviour receives its table before this step or after it.
  const SceneTables& t = parts.tables;
  FillMusicLevel(*t.musicLevel, parts.menu);
  FillTeachReports(*t.teachReports, parts.menu);
  FillAdvertReports(*t.advertReports, parts.menu);
  FillWallet(*t.wallet, parts.menu);
  FillMenuRepaint(*t.menuRepaint, parts.menu);
  FillCutRepaint(*t.cutRepaint, parts.cut);
}

// Wires the two theme behaviours, which refer to each other through d.market and k.data. Neither
// is given the Menu: Data repaints through the menuRepaint and cutRepaint tables, and Market
// reaches the player's money through the wallet table.
void WireThemes(const SceneParts& parts, const UiIndex& ui, const GameContent& content) {
  Data& d = *parts.data;
  d.colors = content.themes.colors;
  d.colorButs = parts.themeList.buttons;
  d.activeRender = Elements(ui, "Data").Object("activeRender");
  d.graph = parts.materials.graph;
  d.line = parts.materials.line;
  d.coin = parts.materials.coin;
  d.market = parts.market;
  d.menu = parts.tables.menuRepaint;
  d.cut = parts.tables.cutRepaint;

  Market& k = *parts.market;
  const Elements e(ui, "Market");
  // Lock ids run one behind theme ids in GameActions: with 5 themes the locks are 0 to 3 and stand
  // for themes 1 to 4, so theme 0 has no lock. Keep this shift in mind when changing the order of
  // either list.
  k.locks = parts.themeList.locks;
  k.selects = parts.themeList.selects;
  k.sales = content.themes.sales;
  k.buy = e.Object("buy");
  k.sale = e.Component<Text>("sale");
  k.menu = parts.tables.wallet;
  k.data = parts.data;
}

void WireMusic(const SceneParts& parts, const GameContent& content) {
  Music& m = *parts.music;
  // Music reads its level through this table, which asks the menu's music slider on each call.
  m.menu = parts.tables.musicLevel;
  // The arrays count from 0 and the fields from 1, so melody[0] becomes musicSource1. Both melody
  // and backing must hold at least three sources.
  m.musicSource1 = parts.melody[0];
  m.musicSource2 = parts.melody[1];
  m.musicSource3 = parts.melody[2];
  m.musicSourceBackground1 = parts.backing[0];
  m.musicSourceBackground2 = parts.backing[1];
  m.musicSourceBackground3 = parts.backing[2];
  // These two names are fixed keys that the content has to supply; at() throws on an absent one,
  // which the trial build brings out at start-up.
  m.notes = content.sounds.noteSets.at("notes");
  m.notesBackground = content.sounds.noteSets.at("notesBackground");
}

// Looks up the elements that the layout adaptation moves and refuses a layout in which one of them
// contains another.
void WireAspectRatio(const SceneParts& parts, const UiIndex& ui) {
  AspectRatio& a = *parts.aspectRatio;
  const Elements e(ui, "AspectRatio");
  a.canvas = parts.canvas;
  // Pairs a field of AspectRatio with its element's name, so the lookup and the nesting check run
  // over one list. An element added to the adaptation needs a row here to get both.
  struct Slot {
    Ref<GameObject> AspectRatio::*field;
    const char* name;
  };
  const Slot slots[] = {
      {&AspectRatio::levelHunting, "levelHunting"}, {&AspectRatio::textScore, "textScore"},
      {&AspectRatio::money, "money"},               {&AspectRatio::pauseBut, "pauseBut"},
      {&AspectRatio::continie, "continie"},         {&AspectRatio::restart, "restart"},
      {&AspectRatio::exit, "exit"},                 {&AspectRatio::cup, "cup"},
      {&AspectRatio::textScore2, "textScore2"},     {&AspectRatio::money2, "money2"},
      {&AspectRatio::lockIn, "lockIn"},             {&AspectRatio::settings, "settings"},
      {&AspectRatio::copy, "copy"},                 {&AspectRatio::market, "market"},
      {&AspectRatio::back1, "back1"},               {&AspectRatio::colorsets, "colorsets"},
      {&AspectRatio::advertisement, "advertisement"}, {&AspectRatio::money3, "money3"},
      {&AspectRatio::buy, "buy"},                   {&AspectRatio::sound, "sound"},
      {&AspectRatio::music, "music"},               {&AspectRatio::hand, "hand"},
      {&AspectRatio::notifications, "notifications"}, {&AspectRatio::back2, "back2"},
      {&AspectRatio::rate, "rate"},                 {&AspectRatio::authors, "authors"},
      {&AspectRatio::restart2, "restart2"},         {&AspectRatio::exit2, "exit2"},
      {&AspectRatio::close, "close"},
      {&AspectRatio::boardButton, "boardButton"},   {&AspectRatio::boardSettings, "boardSettings"},
      {&AspectRatio::boardTop, "boardTop"},         {&AspectRatio::boardFrame, "boardFrame"},
      {&AspectRatio::boardBottom, "boardBottom"},
  };
  // Has to finish before the check below, which reads the parents of these fields. The check
  // climbs through all ancestors, so indirect nesting counts too: if "cup" sat in a panel inside
  // "market", the climb would pass the panel, reach "market" and throw. Comparing a slot with
  // itself is harmless, since the climb starts at the parent.
  for (const Slot& s : slots) a.*s.field = e.Object(s.name);
  // Moving an element also moves what it holds, so none may hold another.
  for (const Slot& outer : slots)
    for (const Slot& inner : slots)
      for (GameObject* p = (a.*inner.field)->parent(); p; p = p->parent())
        if (p == (a.*outer.field).get())
          throw std::runtime_error(std::string("screen layout (content/ui): \"") + inner.name + "\" lies inside \"" +
                                   outer.name + "\", so the layout adaptation would move it twice");
}

void WireBoard(const SceneParts& parts, const UiIndex& ui, const GameContent& content) {
  BoardScreen& b = *parts.boardScreen;
  const Elements e(ui, "BoardScreen");
  const BoardListSpec& list = content.screens.boardList;
  b.rows = parts.boardList.rows;
  b.scroller = parts.boardList.scroller;
  b.rowHeight = list.rowHeight;
  // The distance from one row to the next, gap included: a height of 40 with a spacing of 8 gives
  // 48.
  b.rowStep = list.rowHeight + list.spacing;
  b.padding = list.padding;
  b.status = e.Component<Text>("boardStatus");
  b.yesterdayLine = e.Object("boardYesterday");
  b.yesterday = e.Component<Text>("boardYesterdayText");
  // Looked up under the name RunRank and not through e, so that a missing label is reported for
  // the behaviour that uses it.
  parts.runRank->label = Elements(ui, "RunRank").Component<Text>("runRank");
}

// Completes the tutorial, whose two animators WireAnimators has already set. Its menu field is the
// teachReports table, through which it restarts or starts a game.
void WireTeach(const SceneParts& parts, const UiIndex& ui) {
  Teach& t = *parts.teach;
  const Elements e(ui, "Teach");
  t.menu = parts.tables.teachReports;
  t.touchRT = e.Component<UiRect>("touchRT");
  t.circleRT = e.Component<UiRect>("circleRT");
}

}  // namespace

// Call once per scene, after the behaviours are built and the screens have filled ui. The steps
// only set fields and callbacks, so a table can be handed out before it is filled. An exception
// leaves the scene half wired; RegisterScenes therefore runs the same build in a scratch engine
// first.
void WireGameScene(const SceneParts& parts, const UiIndex& ui, const GameContent& content) {
  WireMenu(parts, ui, content);
  WireAnimators(parts);
  WireCut(parts, ui);
  WireReports(parts);
  WireControllerTables(parts);
  WireThemes(parts, ui, content);
  WireMusic(parts, content);
  WireAspectRatio(parts, ui);
  WireTeach(parts, ui);
  WireBoard(parts, ui, content);
  parts.saveNotice->label = Elements(ui, "SaveNotice").Component<Text>("saveNotice");
  const Elements elsewhere(ui, "ElsewhereNotice");
  parts.elsewhereNotice->panel = elsewhere.Object("elsewhere");
  parts.elsewhereNotice->label = elsewhere.Component<Text>("elsewhereText");
  parts.elsewhereNotice->playHere = elsewhere.Object("playHere");

  parts.background->d = parts.data;
  // The fall speed goes into the circle template, while the random scale and spawn settings stay
  // with the background behaviour.
  parts.background->circle = FallingCircleTemplate(parts.materials.circleBackGroundAction, content.background.fallSpeed);
  parts.background->randomScale = content.background.randomScale;
  parts.background->randomSpawn = content.background.randomSpawn;
  parts.notifications->data = parts.data;
  // Advert results travel through this table, so a finished reward arrives at
  // Menu::ResultRewardFinished without Add being given the menu.
  parts.add->menu = parts.tables.advertReports;
  parts.add->idStore = content.settings.advertGameId;
}

}  // namespace snipnet
