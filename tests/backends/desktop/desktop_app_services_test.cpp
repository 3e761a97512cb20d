// Clipboard, addresses, version and date on the desktop.
#include "backends/desktop/desktop_app_services.h"

#include <ctime>
#include <filesystem>

#include "backends/desktop/user_data_folder.h"
#include "desktop_test_support.h"

namespace snipnet::test {
namespace {

// Calls the desktop services directly and checks the clipboard, the address filter, the version
// text, the day of the year and the user's data folder. The tests share no fixture: each one makes
// its own services object or calls a function that needs none.
TEST(DesktopAppServices, ClipboardKeepsWhatWasSet) {
  DesktopAppServices app;
  // The empty text comes last, so a SetClipboard that ignored it would leave the previous text
  // behind and fail.
  for (const std::string text : {"SNIP-1234", "äöü ✂", ""}) {
    app.SetClipboard(text);
    EXPECT_EQ(app.Clipboard(), text);
  }
}

TEST(DesktopAppServices, OpensOnlyWebAndStoreAddresses) {
  struct Case {
    const char* address;
    bool openable;
  };
  // The scheme matches in either case, and a space or line break rejects an address whose scheme
  // is accepted.
  const Case cases[] = {
      {"https://example.org/snipnet", true},
      {"HTTP://example.org", true},
      {"market://details?id=org.snipnet", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https:", false},
      {"example.org", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopAppServices::IsOpenableUrl(c.address), c.openable) << c.address;
}

TEST(DesktopAppServices, VersionAndLocalDayOfYear) {
  DesktopAppServices app;
  EXPECT_EQ(app.VersionText(), SNIPNET_VERSION_TEXT);
  EXPECT_FALSE(app.VersionText().empty());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, hence the + 1. On 31 December of a common year it is 364, and a reading
  // after midnight gives 1.
  const int day = app.DayOfYear();
  // Equal unless midnight passed between the two readings.
  EXPECT_TRUE(day == local.tm_yday + 1 || day == 1 || day == local.tm_yday + 2) << day;
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 366);
}

TEST(UserDataFolder, IsAnExistingFolderEndingInASeparator) {
  const std::string folder = UserDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_NE(folder.find("snipnet"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace snipnet::test
