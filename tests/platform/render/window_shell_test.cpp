// The SDL window: opened under a real X server (Xvfb) when one can be started here, otherwise
// on SDL's dummy driver; skipped when neither gives a window.

#include <gtest/gtest.h>
#include <optional>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/sdl_window_shell.h"
#include "render_test_support.h"

namespace {

using namespace platform;

// Starts Xvfb on a free display number; stops it when destroyed.
class Xvfb {
 public:
  Xvfb() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    for (int display = 90 + static_cast<int>(::getpid() % 50); display < 200; ++display) {
      const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
      if (std::filesystem::exists(lock)) continue;
      pid_t child = fork();
      if (child == 0) {
        const std::string name = ":" + std::to_string(display);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      pid_ = child;
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
      for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::filesystem::exists(socket)) name_ = ":" + std::to_string(display);
      return;
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

void Push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Fingers of a touch screen (positions are shares of the frame, y down) on a 200 × 100 buffer.
struct FingerStep {
  std::vector<SDL_Event> events;
  std::vector<std::pair<int, TouchPhase>> touches;  // finger number and phase, in id order
  bool mouseHeld;
};

std::vector<std::pair<int, TouchPhase>> Touches(const InputSnapshot& s) {
  std::vector<std::pair<int, TouchPhase>> out;
  for (const Touch& t : s.touches)
    out.emplace_back(t.fingerId, t.phase);
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

TEST(WindowInputTest, FingersTakeTheLowestFreeNumberAndTheFirstIsTheMouse) {
  WindowInput input;
  input.Fit(FrameFit::Of(200, 100, 200, 100, 4096, 4096));
  const FingerStep steps[] = {
      // Two fingers down: SDL's ids are large and arbitrary, ours are 0 and 1.
      {{Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f)},
       {{0, TouchPhase::Began}, {1, TouchPhase::Began}},
       true},
      // The first lifts; the second stays finger 1.
      {{Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f)},
       {{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}},
       false},
      // A new finger takes the free number 0, and the mouse with it.
      {{Finger(SDL_FINGERDOWN, 5, 0.5f, 0.1f)},
       {{0, TouchPhase::Began}, {1, TouchPhase::Stationary}},
       true},
  };
  InputSnapshot s;
  for (const FingerStep& step : steps) {
    for (const SDL_Event& e : step.events)
      input.Handle(e);
    input.Poll(s);
    EXPECT_TRUE(s.touchSupported);
    EXPECT_EQ(Touches(s), step.touches);
    EXPECT_EQ(s.mouseHeld[0], step.mouseHeld);
  }
  // Shares of the frame become back-buffer pixels with y up: (0.5, 0.1) of 200 × 100.
  EXPECT_EQ(s.mousePosition, (Vector2{100, 89}));
}

TEST(WindowInputTest, MouseEventsMadeFromTouchesAreLeftOutAndTheMouseKeepsFingerZero) {
  WindowInput input;
  input.Fit(FrameFit::Of(200, 100, 200, 100, 4096, 4096));
  SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  input.Handle(fromTouch);
  InputSnapshot s;
  input.Poll(s);
  EXPECT_FALSE(s.mouseDown[0]);

  // The real mouse holds finger 0: a touch then is not a second finger 0.
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.Handle(Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f));
  input.Poll(s);
  EXPECT_TRUE(s.mouseDown[0]);
  EXPECT_EQ(s.mousePosition, (Vector2{10, 89}));
  ASSERT_EQ(s.touches.size(), 1u);  // the mouse's finger 0 only
  EXPECT_EQ(s.touches[0].position, (Vector2{10, 89}));
}

TEST(WindowInputTest, PositionsAreMappedThroughTheFit) {
  // A wide window at pixel ratio 2, its frame drawn at fewer pixels than the window has.
  const FrameFit fit = FrameFit::Of(800, 450, 1600, 900, 960, 540);
  WindowInput input;
  input.Fit(fit);
  InputSnapshot s;
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 225));
  input.Poll(s);
  EXPECT_EQ(s.mousePosition, fit.FramePointOfWindow(400, 225));
  EXPECT_NEAR(s.mousePosition.x, fit.frameWidth / 2.0f, 2.0f);
  EXPECT_NEAR(s.mousePosition.y, fit.frameHeight / 2.0f, 2.0f);
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 400, 225));
  input.Poll(s);

  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  input.Poll(s);
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].position, fit.FramePointOfShare(0.5f, 0.25f));
  EXPECT_NEAR(s.touches[0].position.y, fit.frameHeight * 0.75f, 2.0f);
}

// The X11 client libraries keep allocations they never free (in the bus and driver
// libraries they load), which the sanitizer build would report as our leaks: that build
// checks the window on the dummy driver, the normal build under a real X server.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRealDisplayAllowed = false;
#else
constexpr bool kRealDisplayAllowed = true;
#endif

TEST(SdlWindowShellTest, PresentsFramesAndTurnsEventsIntoInput) {
  std::optional<Xvfb> xvfb;
  if (kRealDisplayAllowed) xvfb.emplace();
  if (xvfb && !xvfb->Display().empty()) {
    setenv("DISPLAY", xvfb->Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  } else {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  auto frame = std::make_shared<RenderTarget>(60, 100);
  frame->Create();
  frame->Fill({255, 0, 0, 255});
  std::string error;
  auto shell = SdlWindowShell::Open(
      "test", 60, 100, [frame] { return frame; }, error);
  if (!shell) GTEST_SKIP() << "no video device: " << error;
  RecordProperty("driver", SDL_GetCurrentVideoDriver());

  int w = 0, h = 0;
  shell->WindowSize(w, h);
  EXPECT_LT(w, h) << "portrait";
  EXPECT_TRUE(shell->PumpEvents());
  shell->Present();
  float dt = shell->FrameSeconds();
  EXPECT_GT(dt, 0.0f);
  EXPECT_LE(dt, SdlWindowShell::MaxFrameSeconds());

  // The mouse is finger 0 with y up: window row 10 of 100 is back-buffer row 89.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 10));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Push(key);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Push(wheel);
  ASSERT_TRUE(shell->PumpEvents());
  InputSnapshot s;
  shell->Input().Poll(s);
  EXPECT_TRUE(s.mouseDown[0]);
  EXPECT_EQ(s.mousePosition, (Vector2{5, 89}));
  EXPECT_NE(std::find(s.keysDown.begin(), s.keysDown.end(), "space"), s.keysDown.end());
  EXPECT_NE(std::find(s.keysHeld.begin(), s.keysHeld.end(), "space"), s.keysHeld.end());
  EXPECT_EQ(s.mouseScrollDelta.y, 2);

  Push(MouseButton(SDL_MOUSEBUTTONUP, 7, 20));
  ASSERT_TRUE(shell->PumpEvents());
  shell->Input().Poll(s);
  EXPECT_TRUE(s.mouseUp[0]);
  EXPECT_TRUE(s.keysDown.empty());

  // The frame's size follows the window: the listener hears it now and after a resize, and the
  // mouse is mapped by the new size.
  std::vector<std::pair<int, int>> sizes;
  shell->OnFrameSize(
      [&sizes](const FrameFit& fit) { sizes.emplace_back(fit.frameWidth, fit.frameHeight); });
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{60, 100}}));
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && window == nullptr; ++id)
    if (SDL_Window* found = SDL_GetWindowFromID(id);
        found != nullptr && std::string(SDL_GetWindowTitle(found)) == "test")
      window = found;
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 120, 200);
  for (int i = 0; i < 100 && shell->Fit().frameWidth != 120; ++i) {
    ASSERT_TRUE(shell->PumpEvents());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  RecordProperty("resized", shell->Fit().windowWidth == 120 ? "yes" : "no");
  if (shell->Fit().windowWidth == 120) {  // a window manager may refuse; Xvfb and dummy do not
    EXPECT_EQ(sizes.back(), (std::pair<int, int>{120, 200}));
    shell->Present();  // the 60 × 100 frame drawn before the resize, scaled into the window
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 50));
    ASSERT_TRUE(shell->PumpEvents());
    shell->Input().Poll(s);
    EXPECT_EQ(s.mousePosition, (Vector2{30, 149}));

    // Turned to landscape: the frame takes the window's new shape whole, no bars.
    SDL_SetWindowSize(window, 200, 120);
    for (int i = 0; i < 100 && shell->Fit().frameWidth != 200; ++i) {
      ASSERT_TRUE(shell->PumpEvents());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (shell->Fit().windowWidth == 200) {
      EXPECT_EQ(sizes.back(), (std::pair<int, int>{200, 120}));
      EXPECT_EQ(shell->Fit().shownWidth, shell->Fit().outputWidth);
      EXPECT_EQ(shell->Fit().shownHeight, shell->Fit().outputHeight);
    }
  }

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(shell->PumpEvents());
}

}  // namespace
