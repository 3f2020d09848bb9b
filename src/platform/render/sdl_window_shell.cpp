#include "platform/render/sdl_window_shell.h"
#include "platform/render/x11_guard.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/window_host.h"

namespace platform {

namespace {
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

void WindowInput::Handle(const SDL_Event& e) {
  auto flip = [this](int x, int y) {
    return fit_.FramePointOfWindow(static_cast<float>(x), static_cast<float>(y));
  };
  // A touch screen reports fingers; the mouse events SDL makes of them are left out, so a touch
  // is one finger, not a finger and a mouse.
  if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
      e.button.which == SDL_TOUCH_MOUSEID)
    return;
  if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) return;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !buttonDown_ && !FingerZeroDown()) {
        buttonDown_ = true;
        events_.PointerDown(flip(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
        buttonDown_ = false;
        events_.PointerMove(flip(e.button.x, e.button.y));
        events_.PointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (buttonDown_) {
        events_.PointerMove(flip(e.motion.x, e.motion.y));
      } else {
        events_.MouseMove(flip(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      events_.Scroll({sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) {
        std::string name = KeyName(e.key.keysym.sym);
        events_.KeyPress(name);
        held_.insert(std::move(name));
      }
      break;
    case SDL_KEYUP:
      held_.erase(KeyName(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      events_.TypeText(e.text.text);
      break;
    default:
      break;
  }
}

void WindowInput::HandleFinger(const SDL_Event& e) {
  // Finger positions come as shares of the window, y down.
  const Vector2 position = fit_.FramePointOfShare(e.tfinger.x, e.tfinger.y);
  const long long id = static_cast<long long>(e.tfinger.fingerId);
  // A finger came, so this screen has touch: the game then reads the touches too.
  events_.TouchSupported(true);
  auto found = fingers_.find(id);
  if (e.type == SDL_FINGERDOWN) {
    if (found != fingers_.end()) return;
    // The lowest free number, so the first finger down is finger 0, the one the mouse stands in
    // for.
    int number = 0;
    for (bool taken = true; taken;) {
      taken = false;
      for (const auto& [other, used] : fingers_)
        if (used == number) {
          taken = true;
          ++number;
        }
    }
    // The mouse and a touch cannot both be finger 0.
    if (number == 0 && buttonDown_) return;
    fingers_[id] = number;
    events_.PointerDown(position, number);
    return;
  }
  if (found == fingers_.end()) return;
  events_.PointerMove(position, found->second);
  if (e.type == SDL_FINGERUP) {
    events_.PointerUp(found->second);
    fingers_.erase(found);
  }
}

void WindowInput::Poll(InputSnapshot& snapshot) {
  events_.Poll(snapshot);
  snapshot.keysHeld.assign(held_.begin(), held_.end());
}

std::string SdlWindowShell::NoDisplayReason() {
  return window_host::NoDisplayReason();
}

std::string SdlWindowShell::NoDisplayReason(const char* videoDriver, const char* x11Display,
                                            const char* waylandDisplay) {
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  // A driver chosen by name (the dummy one of the tests, say) is the user's call.
  if (set(videoDriver) || set(x11Display) || set(waylandDisplay)) return {};
  return "No display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::unique_ptr<SdlWindowShell> SdlWindowShell::Open(const std::string& title, int width,
                                                     int height, FrameSource source,
                                                     std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "window size " + std::to_string(width) + " x " + std::to_string(height) +
            " is not positive";
    return nullptr;
  }
  // SDL would hold the screen saver off for as long as the window is open; the game says
  // when it wants that (HoldOffScreenSaver).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Touches arrive as fingers (WindowInput); SDL need not make mouse events of them as well.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindowShell> shell(new SdlWindowShell());
  shell->source_ = std::move(source);
  int w = width, h = height;
  window_host::FirstSize(width, height, w, h);
  // High DPI: the window's pixels (a dense screen's, a page's devicePixelRatio) are what the
  // frame is drawn at, not its size in points.
  shell->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (shell->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  shell->renderer_ = SDL_CreateRenderer(shell->window_, -1, 0);
  if (shell->renderer_ == nullptr)
    shell->renderer_ = SDL_CreateRenderer(shell->window_, -1, SDL_RENDERER_SOFTWARE);
  if (shell->renderer_ == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // Where the frame is scaled (past the cap, a frame drawn before a resize) it is smoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // After the window and its renderer: SDL's own set-up of the X library is done by then.
  x11_guard::Install();
  shell->UpdateFit();
  SDL_StartTextInput();
  shell->lastCounter_ = SDL_GetPerformanceCounter();
  return shell;
}

SdlWindowShell::~SdlWindowShell() {
  // A window another program destroyed is not destroyed again: SDL's clean-up would ask the
  // display about it, and the X library's own handler, which SDL puts back around those
  // requests, would end the process with status 1. The process ends right after this.
  if (x11_guard::WindowLost()) return;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowShell::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindowShell::CapFrame(int maxWidth, int maxHeight) {
  maxFrameWidth_ = maxWidth;
  maxFrameHeight_ = maxHeight;
  UpdateFit();
}

void SdlWindowShell::OnFrameSize(FrameSizeListener listener) {
  frameSizeListener_ = std::move(listener);
  if (frameSizeListener_) frameSizeListener_(fit_);
}

void SdlWindowShell::UpdateFit() {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
    outputWidth = windowWidth;
    outputHeight = windowHeight;
  }
  const FrameFit fit = FrameFit::Of(windowWidth, windowHeight, outputWidth, outputHeight,
                                    maxFrameWidth_, maxFrameHeight_, window_host::SafeInsets());
  if (fit == fit_) return;
  const bool resized = fit.frameWidth != fit_.frameWidth || fit.frameHeight != fit_.frameHeight;
  const bool changed = resized || !(fit.safeInsets == fit_.safeInsets);
  fit_ = fit;
  input_.Fit(fit_);
  if (!changed) return;
  if (resized)
    Debug::Log("Frame " + std::to_string(fit_.frameWidth) + " x " +
               std::to_string(fit_.frameHeight) + " in a window of " +
               std::to_string(fit_.outputWidth) + " x " + std::to_string(fit_.outputHeight) +
               " pixels");
  if (frameSizeListener_) frameSizeListener_(fit_);
}

bool SdlWindowShell::PumpEvents() {
  window_host::FollowHostSize(window_);
  // The window as it is after this frame's events, so the frame drawn next and the positions
  // of its input share one fit.
  SDL_PumpEvents();
  UpdateFit();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
      open = false;
    if (e.type == SDL_WINDOWEVENT) repaint_ = true;
    input_.Handle(e);
  }
  // Destroyed by another program: the run ends as after a close.
  if (x11_guard::WindowLost()) open = false;
  return open;
}

void SdlWindowShell::HoldOffScreenSaver() {
  // The game asks for "never sleep" (the loading scene does); anything else leaves it to the
  // desktop's own setting.
  Engine* engine = Engine::CurrentOrNull();
  const bool hold = engine && engine->ScreenData().sleepTimeout == SleepTimeout::NeverSleep;
  if (hold == screenSaverHeld_) return;
  if (hold)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
  screenSaverHeld_ = hold;
}

void SdlWindowShell::Present() {
  HoldOffScreenSaver();
  std::shared_ptr<RenderTarget> frame = source_ ? source_() : nullptr;
  // A frame left as it was (nothing moved) is not sent again, unless the window needs its
  // picture back (shown again, uncovered, resized).
  const uint64_t version = frame ? frame->Version() : 0;
  if (frame && frame.get() == presented_ && version == presentedVersion_ && fit_ == presentedFit_ &&
      !repaint_)
    return;
  presented_ = frame.get();
  presentedVersion_ = version;
  presentedFit_ = fit_;
  repaint_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (frame && frame->IsCreated() && frame->Width() > 0 && frame->Height() > 0) {
    const int w = frame->Width(), h = frame->Height();
    if (texture_ == nullptr || textureWidth_ != w || textureHeight_ != h) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
      textureWidth_ = w;
      textureHeight_ = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (texture_ != nullptr && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      // The back buffer is stored bottom row first; the window wants the top row first.
      const size_t rowBytes = static_cast<size_t>(w) * sizeof(Color32);
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    frame->Data() + static_cast<size_t>(h - 1 - y) * w, rowBytes);
      SDL_UnlockTexture(texture_);
      const SDL_Rect shown{fit_.shownX, fit_.shownY, fit_.shownWidth, fit_.shownHeight};
      SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    }
  }
  SDL_RenderPresent(renderer_);
}

float SdlWindowShell::FrameSeconds() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double minimum = 1.0 / MaxFramesPerSecond();
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
  if (elapsed < minimum && !window_host::PacesFrames()) {
    SDL_Delay(static_cast<uint32_t>((minimum - elapsed) * 1000.0));
    elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
  }
  lastCounter_ = SDL_GetPerformanceCounter();
  return static_cast<float>(std::min(elapsed, static_cast<double>(MaxFrameSeconds())));
}

}  // namespace platform
