#pragma once
// The window: an SDL2 window that shows the frame renderer's back buffer and feeds input.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/app/app.h"
#include "platform/engine/input.h"
#include "platform/gpu/render_target.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

/// Input gathered from window events: the mouse acts as finger 0 (y flipped so y is up); the
/// fingers of a touch screen are fingers 0, 1, … in the order they went down (each takes the
/// lowest number free, so the first is finger 0; a touch while the mouse button is held, or
/// the mouse while finger 0 is down, is left out); keys by lower-case name ("space", "return",
/// "backspace", "escape", "a"), typed text, the wheel. Presses and releases reach the game one
/// change per frame, like scripted input.
class WindowInput : public InputSource {
 public:
  /// Turns one event into input; buffer height is the back buffer's, for the y flip.
  void Handle(const SDL_Event& event, int bufferHeight);
  void Poll(InputSnapshot& snapshot) override;
  /// The back buffer's width, which finger positions (shares of the frame) are scaled by.
  void BufferWidth(int width) { bufferWidth_ = width; }

 private:
  void HandleFinger(const SDL_Event& event, int bufferHeight);
  bool FingerZeroDown() const {
    for (const auto& [id, number] : fingers_)
      if (number == 0) return true;
    return false;
  }

  ScriptedInput events_;
  std::set<std::string> held_;
  bool buttonDown_ = false;
  int bufferWidth_ = 1;
  std::map<long long, int> fingers_;  // SDL's finger id -> our finger number
};

/// Presents frames in a portrait window, scaled to fit with bars (the back buffer's shape is
/// kept), and caps the frame time at MaxFrameSeconds().
class SdlWindowShell : public WindowShell {
 public:
  /// Where the finished frame comes from (read at each Present).
  using FrameSource = std::function<std::shared_ptr<RenderTarget>()>;

  /// Opens a window for frames of width × height (shrunk to fit the display). Null with error
  /// set when no video device can be had.
  static std::unique_ptr<SdlWindowShell> Open(const std::string& title, int width, int height,
                                              FrameSource source, std::string& error);
  /// Why no window can be shown, before SDL is asked (it would fall back to an invisible
  /// offscreen window): no SDL_VIDEODRIVER chosen and neither DISPLAY nor WAYLAND_DISPLAY set.
  /// Empty when a display may be there. The variables are read from the environment.
  static std::string NoDisplayReason();
  /// The same decision on given values (null or empty: unset).
  static std::string NoDisplayReason(const char* videoDriver, const char* x11Display,
                                     const char* waylandDisplay);
  ~SdlWindowShell() override;
  SdlWindowShell(const SdlWindowShell&) = delete;
  SdlWindowShell& operator=(const SdlWindowShell&) = delete;

  bool PumpEvents() override;
  void Present() override;
  float FrameSeconds() override;
  InputSource& Input() override { return input_; }

  /// The longest frame time reported (a stall does not make the game jump).
  static constexpr float MaxFrameSeconds() { return 0.1f; }
  /// Frames are paced to at most this many a second.
  static constexpr int MaxFramesPerSecond() { return 60; }
  /// The window's size in screen pixels.
  void WindowSize(int& width, int& height) const;

 private:
  SdlWindowShell() = default;

  void HoldOffScreenSaver();

  SDL_Window* window_ = nullptr;
  bool screenSaverHeld_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int bufferHeight_ = 0;
  FrameSource source_;
  WindowInput input_;
  uint64_t lastCounter_ = 0;
};

}  // namespace platform
