// Window events reach the engine as pointer, back-key, focus (a minimised window) and quit events.
#include <SDL2/SDL.h>

#include "backends/desktop/desktop_window.h"
#include "backends/headless/headless_services.h"
#include "desktop_test_support.h"

namespace snipnet::test {
namespace {

// Puts made-up SDL events into SDL's queue, lets a real window translate them for an engine on
// headless services, and checks the input, focus, sound and quit state that results. Nothing
// arrives until Step runs, so the tests push events, step once and then compare. State carries
// over from step to step within a test, and many checks rely on it to show that an event was
// ignored.
constexpr int kWidth = 270, kHeight = 480;

class FocusLog : public Behaviour {
 public:
  std::vector<bool> changes;
  void OnFocus(bool gained) override { changes.push_back(gained); }
};

class DesktopInput : public ::testing::Test {
 protected:
  // Without a display the macro skips and returns from here, leaving both pointers null;
  // GoogleTest then does not run the test body.
  void SetUp() override {
    SNIPNET_REQUIRE_DISPLAY();
    window = std::make_unique<DesktopWindow>(DesktopWindowOptions{"input test", kWidth, kHeight, false});
    engine = std::make_unique<EngineHost>(MemoryServices());
    Step();  // also drains whatever the window system sent on its own
  }

  void Step() {
    // Pumping comes before the frame, so that the frame already sees the events pushed since the
    // last step.
    window->PumpEvents(*engine);
    engine->Frame(1.0 / 60);
  }

  // SDL_PushEvent copies the event into the queue and returns 1 only when it was added; 0 means an
  // event filter dropped it.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // `which` is the mouse's id. SDL_TOUCH_MOUSEID there marks a mouse event that SDL derived from a
  // touch.
  static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    return e;
  }
  // The engine reports the pointer with the origin at the bottom-left.
  void ExpectPointer(bool held, Vec2 topLeftPixel, const char* when) {
    EXPECT_EQ(engine->input().pointerHeld(), held) << when;
    // Only y is flipped: a press 50 pixels from the top of the 480 is expected at 430.
    EXPECT_EQ(engine->input().pointerPosition(), (Vec2{topLeftPixel.x, kHeight - topLeftPixel.y})) << when;
  }

  std::unique_ptr<DesktopWindow> window;
  // Declared after the window, so it is destroyed before it.
  std::unique_ptr<EngineHost> engine;
};

TEST_F(DesktopInput, KeepsTheScreenSizeAtTheDrawableSize) {
  EXPECT_EQ(engine->camera().pixelWidth(), window->drawableWidth());
  EXPECT_EQ(engine->camera().pixelHeight(), window->drawableHeight());
  EXPECT_EQ(window->drawableHeight(), kHeight);  // Xvfb has no high-DPI scaling
}

TEST_F(DesktopInput, MouseLeftButtonPressesMovesAndReleases) {
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  Step();
  ExpectPointer(true, {100, 50}, "after the press");
  Push(MouseMotion(120, 60));
  Step();
  ExpectPointer(true, {120, 60}, "after the move");
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 125, 65));
  Step();
  ExpectPointer(false, {125, 65}, "after the release");
  // Neither press may count, so the pointer must stay released and keep the position of the last
  // release.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID));
  Step();
  ExpectPointer(false, {125, 65}, "right button and mouse made up from touch are ignored");
}

// A window wider than a tablet shows the game between bars: pointer positions
// count from the game's screen, and a press on a bar is no touch.
TEST_F(DesktopInput, AWideWindowTakesPointersOnTheGamesScreenOnly) {
  // Only the window is replaced; the engine stays, and the step below brings it the new screen
  // size.
  window = std::make_unique<DesktopWindow>(DesktopWindowOptions{"wide input test", 600, kHeight, false});
  Step();
  ASSERT_EQ(window->drawableWidth(), 600);
  // The remaining 240 pixels make two bars of 120, so window x 220 below is 100 on the game's
  // screen.
  EXPECT_EQ(engine->camera().pixelWidth(), 360);  // 3:4 of 480
  EXPECT_EQ(engine->camera().pixelHeight(), kHeight);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 50));
  Step();
  EXPECT_FALSE(engine->input().pointerHeld()) << "a press on the left bar";
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 50));
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 220, 50));
  Step();
  ExpectPointer(true, {100, 50}, "a press 100 pixels into the game's screen");
  // 590 - 120 = 470 lies beyond the 360 pixels of the game's screen and is held at 360. The drag
  // began inside, so it stays a touch.
  Push(MouseMotion(590, 60));
  Step();
  ExpectPointer(true, {360, 60}, "a drag onto the right bar stays at the edge");
  Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 590, 60));
  Step();
  ExpectPointer(false, {360, 60}, "released on the bar");
}

TEST_F(DesktopInput, OnlyTheFirstFingerDrivesThePointer) {
  // Fractions scale by the 270 x 480 window: 0.5 and 0.25 give (135, 120), and the 0.1 and 0.1
  // further down give (27, 48).
  Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Step();
  ExpectPointer(true, {135, 120}, "first finger down, second ignored");
  Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  Push(MouseMotion(5, 5));
  Step();
  ExpectPointer(true, {135, 120}, "second finger and mouse do not move it");
  Push(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f));
  Step();
  ExpectPointer(true, {27, 48}, "first finger moved");
  // The lift carries its own position, so the pointer still moves to 0.2 * 270 = 54 while it is
  // released.
  Push(Finger(SDL_FINGERUP, 7, 0.2f, 0.1f));
  Step();
  ExpectPointer(false, {54, 48}, "first finger lifted");
}

TEST_F(DesktopInput, EscapeAndTheBackKeyHoldBack) {
  for (const SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    Push(Key(SDL_KEYDOWN, key));
    Step();
    EXPECT_TRUE(engine->input().backHeld()) << key;
    // A repeat and the release arrive in one step; the repeat must not keep the key held.
    Push(Key(SDL_KEYDOWN, key, true));
    Push(Key(SDL_KEYUP, key));
    Step();
    EXPECT_FALSE(engine->input().backHeld()) << key;
  }
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  Step();
  EXPECT_FALSE(engine->input().backHeld());
}

TEST_F(DesktopInput, F11AndAltEnterToggleFullScreen) {
  struct Press {
    SDL_Scancode key;
    Uint16 mod;
    bool repeat;
    bool fullAfter;
  } presses[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, false, true},
      {SDL_SCANCODE_F11, KMOD_NONE, true, true},  // a held key toggles once
      {SDL_SCANCODE_RETURN, KMOD_LALT, false, false},
      {SDL_SCANCODE_RETURN, KMOD_NONE, false, false},  // Enter alone does nothing
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, true},
      {SDL_SCANCODE_F11, KMOD_NONE, false, false},
  };
  ASSERT_FALSE(window->fullScreen());
  // Each row starts from the mode the row before left: F11 fills the screen, its repeat keeps
  // that, Alt+Enter goes back to the window, and so on. Reordering rows changes what fullAfter
  // must be.
  for (const Press& p : presses) {
    SDL_Event e = Key(SDL_KEYDOWN, p.key, p.repeat);
    e.key.keysym.mod = p.mod;
    Push(e);
    // Push took a copy, so the same event can be turned into the release.
    e.type = SDL_KEYUP;
    Push(e);
    Step();
    EXPECT_EQ(window->fullScreen(), p.fullAfter) << SDL_GetScancodeName(p.key) << " mod " << p.mod;
    EXPECT_FALSE(engine->input().backHeld());
  }
}

TEST_F(DesktopInput, MinimisingSendsTheAppAwayAndQuitReachesTheEngine) {
  auto object = engine->NewObject("focus");
  auto& log = object->Add<FocusLog>();
  engine->AddRoot(std::move(object));
  Step();
  // Drops focus changes heard while the object was starting, so the first row begins with an empty
  // log.
  log.changes.clear();
  // A cast to a reference throws std::bad_cast if the engine runs on another audio device.
  const auto& audio = dynamic_cast<const RecordingAudioDevice&>(engine->audio());
  struct Case {
    Uint8 event;
    std::vector<bool> focus;  // what the engine hears
    bool paused;              // the sound
  };
  // The keyboard's focus moving to another window changes nothing: the window is still seen.
  const Case cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, {}, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, {}, false},
                        {SDL_WINDOWEVENT_MINIMIZED, {false}, true},  {SDL_WINDOWEVENT_FOCUS_LOST, {}, true},
                        {SDL_WINDOWEVENT_MINIMIZED, {}, true},       {SDL_WINDOWEVENT_RESTORED, {true}, false},
                        {SDL_WINDOWEVENT_RESTORED, {}, false}};  // un-maximised: not back from anywhere
  // The rows form one sequence. A second MINIMIZED or RESTORED adds no focus change because the
  // window is already in that state, and losing keyboard focus while minimised leaves the sound
  // paused.
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.event;
    Push(e);
    Step();
    EXPECT_EQ(log.changes, c.focus) << int(c.event);
    EXPECT_EQ(audio.paused(), c.paused) << int(c.event);
    log.changes.clear();
  }
  EXPECT_FALSE(engine->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Step();
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace snipnet::test
