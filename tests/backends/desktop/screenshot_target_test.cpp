// A screenshot's path checked by the command, then turned into something
// else before the window writes the picture: the window's driver, wrapped,
// makes the swap between the two. What is found there is left as it was, and
// the answer says why at once, in the words of the command's own check.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "automation/session.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/window_frame_driver.h"
#include "desktop_test_support.h"
#include "support/fifo_reader.h"
#include "support/scratch_folder.h"

namespace snipnet::test {
namespace {

namespace fs = std::filesystem;
using testing::FifoReader;
using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

// The window's frames, with `swap` run on a screenshot's path just before the window writes it.
class SwappingDriver : public FrameDriver {
 public:
  SwappingDriver(FrameDriver& window, std::function<void(const fs::path&)> swap)
      : window_(window), swap_(std::move(swap)) {}
  void Frame(EngineHost& engine, double realDelta) override { window_.Frame(engine, realDelta); }
  bool Screenshot(const std::string& path, std::string& error) override {
    swap_(path);
    return window_.Screenshot(path, error);
  }

 private:
  FrameDriver& window_;
  std::function<void(const fs::path&)> swap_;
};

TEST(ScreenshotTarget, WhatThePathBecameAfterTheCheckIsLeftAlone) {
  SNIPNET_REQUIRE_DISPLAY();
  DesktopWindow window(DesktopWindowOptions{"screenshot target", 90, 160, false});
  WindowFrameDriver frames(window, WindowFrameDriver::Pace::AsDrawn);
  EngineHost engine(MemoryServices());
  engine.camera().backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  engine.RegisterScene(0, [](Engine&) {});
  engine.LoadScene(0);
  frames.Frame(engine, 0);

  const ScratchFolder folder;
  const fs::path kept = folder.path() / "kept.png";
  WriteWholeFile(kept, "kept as it was");
  std::unique_ptr<FifoReader> reader;  // of the case that reads its FIFO
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> swap;
    std::string refusal;  // empty: the picture is written
  };
  const Case cases[] = {
      {"nothing: the picture is written", [](const fs::path&) {}, ""},
      {"a FIFO no one reads", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a FIFO someone reads",
       [&reader](const fs::path& p) {
         ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         reader = std::make_unique<FifoReader>(p);
       },
       "is not a regular file"},
      {"a link to a file", [&kept](const fs::path& p) { fs::create_symlink(kept, p); }, "is a link, not a file"},
      {"a link to a name not there yet",
       [&folder](const fs::path& p) { fs::create_symlink(folder.path() / "made.png", p); }, "is a link, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = folder.path() / "shot.png";
    fs::remove_all(target);
    reader.reset();
    SwappingDriver driver(frames, c.swap);
    AutomationSession session(engine, driver);
    const nlohmann::json answer = session.Command("screenshot " + target.string());
    if (c.refusal.empty()) {
      EXPECT_EQ(answer["ok"], true) << answer.dump();
      EXPECT_EQ(ReadPng(target.string()).width, window.drawableWidth());
    } else {
      EXPECT_EQ(answer["ok"], false);
      EXPECT_EQ(answer["error"], "screenshot: " + target.string() + " " + c.refusal);
    }
    if (reader) {
      ASSERT_TRUE(reader->open());
      EXPECT_EQ(reader->Take().size(), 0u) << "the picture went into the FIFO";
    }
    EXPECT_EQ(ReadWholeFile(kept), "kept as it was");
    EXPECT_FALSE(fs::exists(folder.path() / "made.png"));
  }
}

}  // namespace
}  // namespace snipnet::test
