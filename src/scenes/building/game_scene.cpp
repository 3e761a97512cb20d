/*
 * Puts together the objects of the splash scene and of the game scene. The game scene takes two
 * calls that share one SceneParts: BuildGameBehaviours makes the canvas, the holders and the
 * materials, then BuildGameScreens hangs the interface on that canvas and makes the playfield with
 * those materials. The second cannot run first, as it dereferences the canvas pointer. Within it,
 * elements come before the lists, lookups and animations that find them by name in the index.
 */
#include "scenes/building/game_scene.h"

#include "audio/music.h"
#include "audio/music_level.h"
#include "audio/sound_effects.h"
#include "cutting/cut.h"
#include "game/menu.h"
#include "game/elsewhere_notice.h"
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
#include "scoreboard/board_screen.h"
#include "scoreboard/run_rank.h"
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

// The source is added before the object is moved into the holder, as `object` must not be used
// after the move.
AudioSource& AddSource(GameObject& holder, const std::string& name) {
  auto object = holder.engine().NewObject(name);
  auto& source = object->Add<AudioSource>(name);
  holder.AddChild(std::move(object));
  return source;
}

// One set for the scene, held by shared pointers because the network template is given graph, line
// and coin too. Error alone gets its colour from the settings here.
SceneMaterials MakeMaterials(const SceneSettings& settings) {
  SceneMaterials m;
  m.graph = std::make_shared<Material>("graph");
  m.line = std::make_shared<Material>("line");
  m.coin = std::make_shared<Material>("coin");
  m.error = std::make_shared<Material>("error", settings.errorColor);
  m.circleBackGroundAction = std::make_shared<Material>("circleBackGroundAction");
  return m;
}

}  // namespace

void BuildSplashScene(Engine& engine, const GameContent& content) {
  engine.camera().backgroundColor = content.splash.background;
  GameObject& canvas = AddCanvasRoot(engine, content.splash.layoutUnitsPerWorldUnit);
  UiIndex index;
  // The splash elements are built with an empty action table, and the index goes away with this
  // call, so they cannot be looked up through it later.
  const UiActions none;
  UiBuilder builder(engine, content.pictures, none, index);
  for (const auto& element : content.splash.elements) builder.Build(element, canvas);
  AddHolder(engine, "Loading").Add<Loading>();
}

SceneParts BuildGameBehaviours(Engine& engine, const GameContent& content) {
  SceneParts parts;
  parts.materials = MakeMaterials(content.settings);

  // The canvas carries the game controller, the theme applier and the swipe,
  // and the tables through which the subsystems reach the controller.
  GameObject& canvas = AddCanvasRoot(engine, content.screens.layoutUnitsPerWorldUnit);
  // Replay verification finds the canvas by this tag and reads the score from the Menu added
  // below.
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
  // Two components of one type on one object: each is kept by its own pointer, since the type
  // alone does not tell them apart.
  tables.menuRepaint = &canvas.Add<ThemeRepaint>();
  tables.cutRepaint = &canvas.Add<ThemeRepaint>();

  parts.market = &AddHolder(engine, "Market").Add<Market>();
  GameObject& musicHolder = AddHolder(engine, "Music");
  parts.music = &musicHolder.Add<Music>();
  // Both lists run in the same order, so index 0 pairs musicSource1 with musicSourceBackground1.
  const char* melody[] = {"musicSource1", "musicSource2", "musicSource3"};
  const char* backing[] = {"musicSourceBackground1", "musicSourceBackground2", "musicSourceBackground3"};
  for (int i = 0; i < 3; ++i) {
    parts.melody[i] = &AddSource(musicHolder, melody[i]);
    parts.backing[i] = &AddSource(musicHolder, backing[i]);
  }
  GameObject& effects = AddHolder(engine, "Effects");
  // Slot i belongs to channel name i, so parts.effects needs at least as many slots as
  // kEffectChannels has names.
  for (size_t i = 0; i < kEffectChannels.size(); ++i)
    parts.effects[i] = &AddSource(effects, std::string(kEffectChannels[i]));
  parts.aspectRatio = &AddHolder(engine, "AspectRatio").Add<AspectRatio>();
  parts.background = &AddHolder(engine, "BackGroundAction").Add<BackGroundAction>();
  parts.notifications = &AddHolder(engine, "NotificationsController").Add<NotificationsController>();
  parts.add = &AddHolder(engine, "Add").Add<Add>();
  parts.privacy = &AddHolder(engine, "Privacy").Add<Privacy>();
  parts.saveNotice = &AddHolder(engine, "SaveNotice").Add<SaveNotice>();
  parts.elsewhereNotice = &AddHolder(engine, "ElsewhereNotice").Add<ElsewhereNotice>();
  parts.boardScreen = &AddHolder(engine, "BoardScreen").Add<BoardScreen>();
  return parts;
}

void BuildGameScreens(Engine& engine, const GameContent& content, const UiActions& actions, SceneParts& parts,
                      UiIndex& ui) {
  // Screens, in draw order, then the theme list and the animation controllers.
  GameObject& canvas = *parts.canvas;
  // The index belongs to the caller and outlives this call; the builder fills it as it goes, and
  // the Get calls below rely on that.
  UiBuilder builder(engine, content.pictures, actions, ui);
  for (const auto& element : content.screens.elements) builder.Build(element, canvas);
  parts.themeList = BuildThemeList(builder, ui, content.screens.themeList, content.themes);
  parts.boardList = BuildBoardList(builder, ui, content.screens.boardList);
  // The lose screen's board line keeps itself up to date while that screen shows.
  parts.runRank = &ui.Get("runRank", "the lose screen's board line").Add<RunRank>();
  // Controllers come after the lists, so a pose target can name an element that a list made.
  for (const auto& controller : content.animations) BuildAnimator(engine, controller, ui, canvas);
  parts.teach = &ui.Get("teach", "the tutorial").Add<Teach>();

  // The playfield: the network from its template and the swipe's cut line.
  parts.networkTemplate = MakeNetworkTemplate(
      content.network, {parts.materials.graph, parts.materials.line, parts.materials.coin});
  parts.probeTemplate = MakeProbeTemplate(content.network);
  // Lines is taken from the instance, not from the template; the probe template is kept without an
  // instance being made here.
  parts.lines = engine.Instantiate(parts.networkTemplate).Get<Lines>();
  auto lineCut = engine.NewObject("lineCut");
  lineCut->Add<LineRenderer>().width = content.settings.cutLineWidth;
  lineCut->SetActive(false);
  parts.lineCut = &engine.AddRoot(std::move(lineCut));
}

}  // namespace snipnet
