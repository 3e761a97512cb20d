#include "scenes/building/game_scene.h"

#include "audio/music.h"
#include "audio/music_level.h"
#include "cutting/cut.h"
#include "game/menu.h"
#include "game/save_notice.h"
#include "onboarding/teach.h"
#include "onboarding/teach_reports.h"
#include "platform/animator.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "playfield/tags.h"
#include "presentation/aspect_ratio.h"
#include "presentation/background_action.h"
#include "presentation/loading.h"
#include "scenes/building/animator_builder.h"
#include "scenes/building/playfield_templates.h"
#include "scenes/building/scene_parts.h"
#include "services/add.h"
#include "services/advert_reports.h"
#include "services/notifications_controller.h"
#include "services/privacy.h"
#include "themes/data.h"
#include "themes/market.h"
#include "themes/theme_repaint.h"
#include "themes/wallet.h"

namespace snipnet {
namespace {

GameObject& AddCanvasRoot(Engine& engine, float layoutUnitsPerWorldUnit) {
  auto canvas = engine.NewObject("canvas");
  canvas->Add<Canvas>();
  const float s = 1.0f / layoutUnitsPerWorldUnit;
  canvas->setLocalScale({s, s, 1});
  return engine.AddRoot(std::move(canvas));
}

GameObject& AddHolder(Engine& engine, const std::string& name) { return engine.AddRoot(engine.NewObject(name)); }

AudioSource& AddSource(GameObject& holder, const std::string& name) {
  auto object = holder.engine().NewObject(name);
  auto& source = object->Add<AudioSource>(name);
  holder.AddChild(std::move(object));
  return source;
}

SceneMaterials MakeMaterials(const SceneSettings& settings) {
  SceneMaterials m;
  m.graph = std::make_shared<Material>("graph");
  m.line = std::make_shared<Material>("line");
  m.coin = std::make_shared<Material>("coin");
  m.error = std::make_shared<Material>("error", settings.errorColor);
  m.circleBackGroundAction = std::make_shared<Material>("circleBackGroundAction");
  return m;
}

// The operations that the layout's buttons name in their "click".
// Each with the ids its buttons use; `themes` is the number of colour themes.
UiActions MakeActions(const SceneParts& parts, int themes) {
  const Ref<Menu> menu = parts.menu;
  const Ref<Market> market = parts.market;
  const Ref<Data> data = parts.data;
  UiActions a;
  a["MenuButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->MenuButtons(id); }, 0, 3};
  a["PauseButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->PauseButtons(id); }, 1, 6};
  a["MarketButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->MarketButtons(id); }, 0, 1};
  a["SettingsButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->SettingsButtons(id); }, 1, 7};
  a["AdvertisementAdd"] = {[menu](int) { if (auto* m = menu.get()) m->AdvertisementAdd(); }, 0, 0};
  // A market control clicks like every market button (MarketButtons with an id that only clicks).
  a["Buy"] = {[menu, market](int) {
                if (auto* m = menu.get()) m->MarketButtons(0);
                if (auto* k = market.get()) k->Buy();
              },
              0, 0};
  // A theme button marks its theme and, once the player owns it, applies it.
  a["SelectTheme"] = {[menu, market, data](int k) {
                        if (auto* m = menu.get()) m->MarketButtons(0);
                        Market* mk = market.get();
                        if (!mk) return;
                        mk->Select(k);
                        if (auto* d = data.get(); d && mk->Owns(k)) d->SetColors(k);
                      },
                      0, themes - 1};
  // A lock shows or hides the buy panel for its theme and marks the theme looked at.
  a["ButLock"] = {[menu, market](int i) {
                    if (auto* m = menu.get()) m->MarketButtons(0);
                    if (auto* mk = market.get()) {
                      mk->ButLock(i);
                      mk->SelectLock(i + 1);
                    }
                  },
                  0, themes - 2};
  return a;
}

}  // namespace

void BuildSplashScene(Engine& engine, const GameContent& content) {
  engine.camera().backgroundColor = content.splash.background;
  GameObject& canvas = AddCanvasRoot(engine, content.splash.layoutUnitsPerWorldUnit);
  UiIndex index;
  const UiActions none;
  UiBuilder builder(engine, content.pictures, none, index);
  for (const auto& element : content.splash.elements) builder.Build(element, canvas);
  AddHolder(engine, "Loading").Add<Loading>();
}

void BuildGameScene(Engine& engine, const GameContent& content) {
  SceneParts parts;
  parts.materials = MakeMaterials(content.settings);

  // The canvas carries the game controller, the theme applier and the swipe,
  // and the tables through which the subsystems reach the controller.
  GameObject& canvas = AddCanvasRoot(engine, content.screens.layoutUnitsPerWorldUnit);
  canvas.setTag(kCanvasTag);
  parts.canvas = &canvas;
  parts.data = &canvas.Add<Data>();
  parts.menu = &canvas.Add<Menu>();
  parts.cut = &canvas.Add<Cut>();
  SceneTables& tables = parts.tables;
  tables.reports = &canvas.Add<PlayReports>();
  tables.musicLevel = &canvas.Add<MusicLevel>();
  tables.teachReports = &canvas.Add<TeachReports>();
  tables.advertReports = &canvas.Add<AdvertReports>();
  tables.wallet = &canvas.Add<Wallet>();
  tables.menuRepaint = &canvas.Add<ThemeRepaint>();
  tables.cutRepaint = &canvas.Add<ThemeRepaint>();

  parts.market = &AddHolder(engine, "Market").Add<Market>();
  GameObject& musicHolder = AddHolder(engine, "Music");
  parts.music = &musicHolder.Add<Music>();
  const char* melody[] = {"musicSource1", "musicSource2", "musicSource3"};
  const char* backing[] = {"musicSourceBackground1", "musicSourceBackground2", "musicSourceBackground3"};
  for (int i = 0; i < 3; ++i) {
    parts.melody[i] = &AddSource(musicHolder, melody[i]);
    parts.backing[i] = &AddSource(musicHolder, backing[i]);
  }
  GameObject& effects = AddHolder(engine, "Effects");
  const char* effectNames[] = {"audioSource", "audioSource2", "audioSource3"};
  for (int i = 0; i < 3; ++i) parts.effects[i] = &AddSource(effects, effectNames[i]);
  parts.aspectRatio = &AddHolder(engine, "AspectRatio").Add<AspectRatio>();
  parts.background = &AddHolder(engine, "BackGroundAction").Add<BackGroundAction>();
  parts.notifications = &AddHolder(engine, "NotificationsController").Add<NotificationsController>();
  parts.add = &AddHolder(engine, "Add").Add<Add>();
  parts.privacy = &AddHolder(engine, "Privacy").Add<Privacy>();
  parts.saveNotice = &AddHolder(engine, "SaveNotice").Add<SaveNotice>();

  // Screens, in draw order, then the theme list and the animation controllers.
  UiIndex ui;
  const UiActions actions = MakeActions(parts, int(content.themes.colors.size()));
  UiBuilder builder(engine, content.pictures, actions, ui);
  for (const auto& element : content.screens.elements) builder.Build(element, canvas);
  parts.themeList = BuildThemeList(builder, ui, content.screens.themeList, content.themes);
  for (const auto& controller : content.animations) BuildAnimator(engine, controller, ui, canvas);
  parts.teach = &ui.Get("teach", "the tutorial").Add<Teach>();

  // The playfield: the network from its template and the swipe's cut line.
  parts.networkTemplate = MakeNetworkTemplate(
      content.network, {parts.materials.graph, parts.materials.line, parts.materials.coin});
  parts.probeTemplate = MakeProbeTemplate(content.network);
  parts.lines = engine.Instantiate(parts.networkTemplate).Get<Lines>();
  auto lineCut = engine.NewObject("lineCut");
  lineCut->Add<LineRenderer>().width = content.settings.cutLineWidth;
  lineCut->SetActive(false);
  parts.lineCut = &engine.AddRoot(std::move(lineCut));

  WireGameScene(parts, ui, content);
}

}  // namespace snipnet
