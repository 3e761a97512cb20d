// Writing a whole file: only a regular file or a new name takes the bytes;
// whatever else is at the name is refused at once and left as it was. (A
// thing put there after the check, the screenshot's race, is tried through
// the window in tests/backends/desktop/screenshot_target_test.cpp.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/regular_file.h"
#include "support/fifo_reader.h"

namespace snipnet {
namespace {

namespace fs = std::filesystem;
using testing::FifoReader;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RegularFileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // Node's files as the wasm build reaches them keep neither FIFOs nor
    // links apart from files; the page writes only to its own memory.
    GTEST_SKIP() << "no FIFOs or links under the wasm build's files";
#endif
    dir = fs::path(SNIPNET_TEST_TMP) / ("regular-file-" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "kept.txt") << "kept as it was";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RegularFileWrite, OnlyARegularFileOrANewNameIsWritten) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // puts it at the name
    std::string refusal;                         // empty: written
  };
  const Case cases[] = {
      {"a new name", [](const fs::path&) {}, ""},
      {"a longer file", [](const fs::path& p) { std::ofstream(p) << std::string(100, 'o'); }, ""},
      {"a link to a file", [this](const fs::path& p) { fs::create_symlink(dir / "kept.txt", p); },
       "is a link, not a file"},
      {"a link to a name not there yet", [this](const fs::path& p) { fs::create_symlink(dir / "made.txt", p); },
       "is a link, not a file"},
      {"a FIFO no one reads", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = dir / "target";
    fs::remove_all(target);
    c.make(target);
    EXPECT_EQ(WriteRegularFile(target.string(), "new"), c.refusal);
    if (c.refusal.empty()) {
      EXPECT_EQ(Contents(target), "new");
    }
    EXPECT_EQ(Contents(dir / "kept.txt"), "kept as it was");
    EXPECT_FALSE(fs::exists(dir / "made.txt"));
  }
  EXPECT_EQ(WriteRegularFile("/dev/null", "new"), "is not a regular file");
  EXPECT_EQ(WriteRegularFile((dir / "no" / "such").string(), "new"), "cannot be written: No such file or directory");
  EXPECT_EQ(WriteRegularFile(std::string("a\0b", 3), "new"), "cannot be written: the name holds a NUL byte");
}

// A FIFO that someone reads opens without waiting: what was opened is
// refused, and nothing reaches the reader.
TEST_F(RegularFileWrite, AFifoWithAReaderGetsNothing) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const FifoReader reader(fifo);
  ASSERT_TRUE(reader.open());
  EXPECT_EQ(WriteRegularFile(fifo.string(), "new"), "is not a regular file");
  EXPECT_EQ(reader.Take(), "");
}

TEST_F(RegularFileWrite, TheCheckBeforeAWriteRefusesWhatTheWriteWould) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "kept.txt", dir / "link");
  fs::create_symlink(dir / "fifo", dir / "link to fifo");
  fs::create_symlink(dir / "made.txt", dir / "dangling");
  const std::pair<fs::path, std::string> cases[] = {
      {dir / "kept.txt", ""},
      {dir / "new.txt", ""},
      {dir / "link", "is a link, not a file"},
      {dir / "dangling", "is a link, not a file"},
      {dir / "fifo", "is not a regular file"},
      {dir / "link to fifo", "is not a regular file"},  // what it leads to is said first
      {dir, "is a folder, not a file"},
  };
  for (const auto& [path, refusal] : cases) EXPECT_EQ(WritableRegularOrAbsent(path.string()), refusal) << path;
}

}  // namespace
}  // namespace snipnet
