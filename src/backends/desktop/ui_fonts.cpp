/*
 * Resolves the regular and bold UI faces to file paths. Each face is looked up on its own, first
 * in the fonts folder of the installed data and then through fontconfig, so the two may come from
 * different places. Fontconfig is loaded only if a face is still missing after the first step. An
 * empty path means "not found" throughout, until FindUiFonts turns one that remains into an
 * exception.
 */
#include "backends/desktop/ui_fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "backends/desktop/install_location.h"
#include "backends/gl/leak_check_pause.h"

namespace snipnet {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kPackage = "fonts-dejavu-core";

struct FaceWanted {
  const char* name;  // as the message names it
  const char* file;  // its file name, looked for beside the content
  int weight;        // fontconfig weight
};
constexpr FaceWanted kRegular{"DejaVu Sans", "DejaVuSans.ttf", FC_WEIGHT_REGULAR};
constexpr FaceWanted kBold{"DejaVu Sans Bold", "DejaVuSans-Bold.ttf", FC_WEIGHT_BOLD};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

std::string BesideContent(const FaceWanted& face) {
  const std::string data = InstalledDataFolder();
  // Without a known program folder there is no place to look, and an empty base would make the
  // path relative to the working directory.
  if (data.empty()) return {};
  const std::filesystem::path file = std::filesystem::path(data) / "fonts" / face.file;
  std::error_code error;
  // With the error_code form, a path that cannot be examined counts as missing instead of
  // throwing, so the fontconfig lookup still gets its turn.
  return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

// The file of the face when fontconfig has it. Fontconfig always answers with
// its best match, so a match of another family or weight counts as missing.
std::string FromFontconfig(FcConfig* config, const FaceWanted& face) {
  // Loading the configuration can fail; the face then counts as missing and the caller reports it.
  if (!config) return {};
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, face.weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions to have been made: the configuration's rules first,
  // then defaults for what the pattern still leaves open.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return {};
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int weight = -1;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch)
    return {};
  if (std::string(reinterpret_cast<const char*>(family)) != kFamily || weight != face.weight)
    return {};
  // The string belongs to `match`, so it is copied into the result before the pattern is destroyed
  // on return.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

FontFiles FindUiFonts() {
  FontFiles files{BesideContent(kRegular), BesideContent(kBold)};
  if (files.regular.empty() || files.bold.empty()) {
    const LeakCheckPause thirdParty;  // fontconfig keeps its caches until exit
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (files.regular.empty()) files.regular = FromFontconfig(config.get(), kRegular);
    if (files.bold.empty()) files.bold = FromFontconfig(config.get(), kBold);
  }
  // The regular face is checked first, so its name is the one reported when both are missing.
  for (const auto& [path, face] : {std::pair{&files.regular, &kRegular}, std::pair{&files.bold, &kBold}})
    if (path->empty())
      throw std::runtime_error(std::string("The UI font ") + face->name + " (" + face->file +
                               ") was not found; install the Debian package " + kPackage);
  return files;
}

}  // namespace snipnet
