#include "fuzz_entries.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "automation/command_line.h"
#include "automation/command_stream.h"
#include "automation/session.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "keys/pref_keys.h"
#include "platform/engine_host.h"
#include "scenes/building/game_scene.h"
#include "scenes/content/background_reader.h"
#include "scenes/content/content_reader.h"
#include "scenes/content/game_content.h"
#include "scenes/content/theme_reader.h"
#include "scenes/generators/clip_synth.h"
#include "scenes/scenes.h"
#include "replay/replay_format.h"
#if SNIPNET_FUZZ_BOARD
#include "board/rules/run_board.h"
#include "board/rules/submission.h"
#endif
#include "scoreboard/board_names.h"
#include "services/privacy.h"
#include "themes/market.h"

namespace snipnet::fuzz {
namespace {

namespace fs = std::filesystem;

void Require(bool holds, const std::string& what) {
  if (!holds) throw FuzzViolation(what);
}

std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The shipped content, read once per process: building scenes from it is quick,
// reading it (the clips are synthesised) is not.
const GameContent& ShippedContent() {
  static const std::shared_ptr<const GameContent> content = LoadGameContent(SNIPNET_CONTENT_DIR);
  return *content;
}

// The real game scenes over a fresh engine, as `snipnet --headless --control` starts them.
struct GameUnderTest {
  EngineHost engine;
  HeadlessDriver driver;
  std::unique_ptr<AutomationSession> session;

  explicit GameUnderTest(EngineServices services) : engine(std::move(services), 1) {
    engine.SetScreenSize(1080, 1920);
    engine.RegisterScene(0, [](Engine& e) { BuildSplashScene(e, ShippedContent()); });
    engine.RegisterScene(1, [](Engine& e) { BuildGameScene(e, ShippedContent()); });
  }
  void Start(int scene) {
    engine.LoadScene(scene);
    driver.Frame(engine, 0);
    session = std::make_unique<AutomationSession>(engine, driver);
  }
};

// Every answer is one line of JSON, an object whose "ok" is true or false.
void RequireAnswer(const std::string& line) {
  nlohmann::json answer;
  try {
    answer = nlohmann::json::parse(line);
  } catch (const nlohmann::json::exception& e) {
    throw FuzzViolation("an answer is not JSON: " + std::string(e.what()));
  }
  Require(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean(), "an answer without \"ok\"");
}

// ---------------------------------------------------------------- automation

// Commands that would run for long are left out, so one input stays quick;
// their grammar is still read by everything else they share with the rest.
constexpr long kFrameBudget = 1500;
constexpr long kMostSwipeSteps = 64;

bool FitsBudget(const std::string& line, long& budget) {
  const CommandLine cmd(line);
  std::string error;
  long frames = 1;
  if (!cmd.empty() && cmd.verb() == "frames" && cmd.argumentCount() == 1) {
    if (const auto n = cmd.Whole(0, 0, 10'000'000, error)) frames = *n;
  } else if (!cmd.empty() && cmd.verb() == "wait" && cmd.argumentCount() == 1) {
    if (const auto s = cmd.Number(0, 0, 100'000, error)) frames = long(std::ceil(*s * 60)) + 1;
  } else if (!cmd.empty() && cmd.verb() == "swipe" && cmd.argumentCount() == 5) {
    if (const auto n = cmd.Whole(4, 1, 10'000, error)) {
      if (*n > kMostSwipeSteps) return false;
      frames = *n + 2;
    }
  } else if (!cmd.empty() && cmd.verb() == "screenshot") {
    return false;  // headless: always refused, and a path is not worth the time
  }
  if (frames > budget) return false;
  budget -= std::max(frames, 1L);
  return true;
}

void CommandLines(const uint8_t* data, size_t size) {
  const std::string input = Bytes(data, size);
  // The lines the game will see, with the input's own ending: a last line
  // without a newline stays without one.
  std::string kept;
  size_t lines = 0;
  long budget = kFrameBudget;
  for (size_t at = 0; at < input.size();) {
    const size_t end = input.find('\n', at);
    const std::string line = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (FitsBudget(line, budget)) {
      kept += line;
      if (end != std::string::npos) kept += '\n';
      ++lines;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::ostringstream errors;
  GameUnderTest game(HeadlessServices(":memory:", errors));
  game.Start(0);
  std::istringstream in(kept);
  std::ostringstream out;
  AnswerCommands(*game.session, in, out);

  size_t answers = 0;
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) {
    RequireAnswer(line);
    ++answers;
  }
  Require(answers <= lines, "more answers than lines");
  if (!game.session->quitRequested()) Require(answers == lines, "a line went unanswered");
}

// ---------------------------------------------------------------- content

// A scratch folder of this process for the readers that take a path.
const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    const fs::path p = fs::temp_directory_path() / ("snipnet-fuzz-" + std::to_string(getpid()));
    fs::create_directories(p / "ui");
    return p;
  }();
  return folder;
}

std::string WriteScratch(const std::string& name, const std::string& text) {
  const fs::path p = ScratchFolder() / name;
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  return p.string();
}

// A reader either accepts the text or refuses it with one line naming the
// file; any other failure (a raw library exception) is a fault.
template <class Read>
void ReadOrRefuse(const std::string& file, Read read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    Require(message.find('\n') == std::string::npos, "a refusal of more than one line: " + message);
    Require(message.find(file) != std::string::npos, "a refusal that does not name " + file + ": " + message);
  } catch (const FuzzViolation&) {
    throw;
  } catch (const std::exception& e) {
    throw FuzzViolation("a raw failure instead of a content message: " + std::string(e.what()));
  }
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void NetworkFile(const uint8_t* data, size_t size) {
  ReadOrRefuse("network.json", [&] {
    const NetworkContent c = ParseNetworkContent(Bytes(data, size), "network.json");
    // Inside the box at the tallest screen shape: (5 x 9/20, 5, 9).
    const auto inBox = [](Vec3 p) { return std::fabs(p.x) <= 2.25f && std::fabs(p.y) <= 5 && std::fabs(p.z) <= 9; };
    for (const auto& node : c.nodes)
      Require(Finite(node.position) && inBox(node.position) && node.speed >= 0, "an unusable node was accepted");
    Require(!c.segments.empty() && c.speedGraph >= 0, "an unusable network was accepted");
  });
}

void ThemesFile(const uint8_t* data, size_t size) {
  ReadOrRefuse("themes.json", [&] { ParseThemeCatalog(Bytes(data, size), "themes.json"); });
}

void BackgroundFile(const uint8_t* data, size_t size) {
  const std::string path = WriteScratch("background.json", Bytes(data, size));
  ReadOrRefuse("background.json", [&] {
    const BackgroundContent c = LoadBackgroundContent(path);
    Require(std::isfinite(c.fallSpeed) && c.fallSpeed >= 0.1f, "an unusable fall speed was accepted");
    // However they fall, shapes leave before more than a few hundred are alive.
    const float fallSeconds = (11 + c.randomScale.y) / c.fallSpeed;
    Require(c.randomSpawn.x >= 0.05f && fallSeconds / c.randomSpawn.x <= 200, "a pace that piles up shapes was accepted");
  });
}

void SettingsFile(const uint8_t* data, size_t size) {
  const std::string path = WriteScratch("game.json", Bytes(data, size));
  ReadOrRefuse("game.json", [&] {
    const SceneSettings s = LoadSceneSettings(path);
    Require(std::isfinite(s.cutLineWidth) && s.cutLineWidth > 0, "an unusable cut width was accepted");
  });
}

void AnimationsFile(const uint8_t* data, size_t size) {
  ReadOrRefuse("animations.json", [&] {
    const nlohmann::json doc = ParseJsonText(Bytes(data, size), "animations.json");
    ParseAnimationContent(ContentEntry(doc, "animations.json"));
  });
}

void ScreenFile(const uint8_t* data, size_t size) {
  WriteScratch("ui/canvas.json", R"({"layoutUnitsPerWorldUnit": 191.97, "screens": ["screen.json"]})");
  WriteScratch("ui/screen.json", Bytes(data, size));
  // A screen may be refused in its own name or in the canvas's (no screen holds the theme list).
  ReadOrRefuse("/ui/", [&] { LoadScreenContent((ScratchFolder() / "ui").string()); });
}

void SplashFile(const uint8_t* data, size_t size) {
  const std::string path = WriteScratch("ui/splash.json", Bytes(data, size));
  ReadOrRefuse("splash.json", [&] { LoadSplashContent(path); });
}

void PicturesFile(const uint8_t* data, size_t size) {
  const std::string path = WriteScratch("pictures.json", Bytes(data, size));
  ReadOrRefuse("pictures.json", [&] { LoadPictures(path); });
}

// Recipes are read in full; only the cheap ones are synthesised, so that one
// input stays quick (ten seconds of 32 voices is a lot of samples).
void SoundsFile(const uint8_t* data, size_t size) {
  constexpr double kMostVoiceSeconds = 4;
  const auto cheap = [](const ClipRecipe& r) { return double(r.duration) * double(r.voices.size()) <= kMostVoiceSeconds; };
  ReadOrRefuse("sounds.json", [&] {
    const nlohmann::json doc = ParseJsonText(Bytes(data, size), "sounds.json");
    const SoundRecipes recipes = ParseSoundRecipes(ContentEntry(doc, "sounds.json"));
    for (const auto& clip : recipes.clips)
      if (cheap(clip)) {
        const AudioClip made = SynthesizeClip(clip);
        for (float s : made.samples) Require(std::isfinite(s), "a clip with samples that are not finite");
      }
    for (const auto& set : recipes.noteSets)
      if (cheap(set.clip)) {
        const AudioClip made = SynthesizeClip(set.clip, NotePitch(set, set.count - 1));
        for (float s : made.samples) Require(std::isfinite(s), "a note with samples that are not finite");
      }
  });
}

// ---------------------------------------------------------------- store

// Reads the input as stored values: each record is a type byte, a key byte
// (one of the game's keys, or a key spelt out in the input) and a value.
class Records {
 public:
  Records(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text(size_t length) {
    length = std::min(length, size_ - at_);
    std::string s(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return s;
  }
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
    return w;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

const std::vector<std::string>& GameKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const pref_keys::StoredKey& row : pref_keys::kStoredKeys) k.push_back(row.name);
    // The legacy store's cipher key and the market's locks, numbered rather than rows.
    for (int j = 1; j <= Privacy::LengthPassword; ++j) k.push_back("ID" + std::to_string(j));
    for (int i = 0; i < 10; ++i) k.push_back(Market::LockKey(i));
    return k;
  }();
  return keys;
}

// The texts the game itself stores, so that the fuzzer finds them quickly.
const std::vector<std::string>& GameTexts() {
  static const std::vector<std::string> texts{pref_keys::kTrue, pref_keys::kFalse, pref_keys::kRight,
                                              pref_keys::kLeft, pref_keys::kOn,    pref_keys::kOff,
                                              pref_keys::kLocked, ""};
  return texts;
}

void FillStore(PrefStore& prefs, Records& in) {
  while (in.more()) {
    const uint8_t type = in.Byte();
    const uint8_t keyByte = in.Byte();
    const auto& keys = GameKeys();
    const std::string key = keyByte < keys.size() ? keys[keyByte] : in.Text(keyByte % 16);
    switch (type % 4) {
      case 0: prefs.SetInt(key, int32_t(in.Word())); break;
      case 1: {
        const uint32_t bits = in.Word();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        prefs.SetFloat(key, f);
        break;
      }
      case 2: {
        const uint8_t choice = in.Byte();
        prefs.SetString(key, choice < GameTexts().size() ? GameTexts()[choice] : in.Text(choice % 32));
        break;
      }
      default: prefs.DeleteKey(key); break;
    }
  }
}

// The game scene's start-up upgrades whatever the store holds, then the
// player looks at it: the menu, the market, the state and the stored values.
void StoreUpgrade(const uint8_t* data, size_t size) {
  GameUnderTest game(MemoryServices());
  Records in(data, size);
  FillStore(game.engine.prefs(), in);
  game.Start(1);
  for (const char* line : {"frames 3", "state", "prefs", "press market", "frames 30", "state", "prefs"}) {
    const std::string answer = AnswerText(game.session->Command(line));
    Require(answer.find('\n') == std::string::npos, "an answer of more than one line");
    RequireAnswer(answer);
  }
}

// ---------------------------------------------------------------- cipher

// The first twenty bytes are the stored key entries (255: absent), the rest
// is an enciphered text; enciphering and deciphering must agree.
void LegacyCipher(const uint8_t* data, size_t size) {
  EngineHost engine(MemoryServices(), 1);
  Privacy& privacy = engine.AddRoot(engine.NewObject("privacy")).Add<Privacy>();
  Records in(data, size);
  bool keyInAlphabet = true;
  for (int j = 1; j <= Privacy::LengthPassword; ++j) {
    const uint8_t b = in.Byte();
    if (b == 255) {
      keyInAlphabet = false;
      continue;
    }
    const int position = int(b) - 8;  // a few below 0, a few past the alphabet
    keyInAlphabet = keyInAlphabet && position >= 0 && position < 155;
    engine.prefs().SetInt("ID" + std::to_string(j), position);
  }
  const std::string text = in.Text(size);
  const int value = privacy.EnCrypt(text);
  if (keyInAlphabet && value >= 0) {
    const std::string again = privacy.Crypt(value);
    Require(privacy.EnCrypt(again) == value, "a deciphered value does not encipher back to itself");
  }
}

// A replay file or link as a stranger sends it. The check at its end is
// stamped afresh, so that the mutations reach the reader behind it, and the
// content is the one the file names; whatever reads must write back the same.
void ReplayReader(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 9) {
    const uint32_t crc = ReplayChecksum(std::string_view(bytes).substr(0, bytes.size() - 4));
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + size_t(i)] = char(crc >> (8 * i));
  }
  uint64_t content = 0;
  for (size_t i = 0; i < 8 && 5 + i < bytes.size(); ++i) content |= uint64_t(uint8_t(bytes[5 + i])) << (8 * i);
  std::string error;
  const auto replay = DecodeReplay(bytes, content, error);
  if (!replay) {
    Require(!error.empty(), "a refused replay gives no reason");
    return;
  }
  Require(replay->events.size() <= bytes.size(), "more inputs than bytes");
  const auto again = DecodeReplay(EncodeReplay(*replay), content, error);
  Require(again && *again == *replay, "a replay read does not write back the same");
  // A link is the same file in text.
  Require(Base64UrlDecode(Base64UrlEncode(bytes)) == bytes, "a link does not read back as its file");
}

#if SNIPNET_FUZZ_BOARD
// A run's body as the board's door reads it, and every rule after it: a body
// is refused with a reason or gives fields that keep their promises.
void BoardRequest(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto sent = board::ReadSubmission(body, error);
  if (!sent) {
    Require(!error.empty(), "a refused run gives no reason");
    return;
  }
  Require(board::IsPublicId(sent->player), "a player id taken that is not one");
  Require(!sent->replay.empty(), "an empty replay taken");
  const auto name = ClearName(sent->name, error);
  if (name) {
    Require(name->size() >= kMinBoardName && name->size() <= kMaxBoardName, "a name out of bounds");
    Require(name->front() != ' ' && name->back() != ' ', "a name not trimmed");
  } else {
    Require(!error.empty(), "a refused name gives no reason");
  }
  uint64_t content = 0;
  for (size_t i = 0; i < 8 && 5 + i < sent->replay.size(); ++i)
    content |= uint64_t(uint8_t(sent->replay[5 + i])) << (8 * i);
  const auto replay = DecodeReplay(sent->replay, content, error);
  if (!replay) return;
  const auto where = board::BoardOfRun(*replay, content, int64_t(replay->date) * 86400, 6, error);
  Require(where ? board::IsBoardName(*where) : !error.empty(), "a run's board is not a board");
}
#endif

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets{
      {"command_lines", CommandLines},     {"content_network", NetworkFile},
      {"content_themes", ThemesFile},      {"content_background", BackgroundFile},
      {"content_settings", SettingsFile},  {"content_animations", AnimationsFile},
      {"content_screen", ScreenFile},      {"content_splash", SplashFile},
      {"content_pictures", PicturesFile},  {"content_sounds", SoundsFile},
      {"store_upgrade", StoreUpgrade},     {"legacy_cipher", LegacyCipher},
      {"replay_reader", ReplayReader},
#if SNIPNET_FUZZ_BOARD
      {"board_request", BoardRequest},
#endif
  };
  return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const auto& t : FuzzTargets())
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace snipnet::fuzz
