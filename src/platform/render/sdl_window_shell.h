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
#include "platform/render/frame_fit.h"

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
  /// Turns one event into input, mapped into the frame by the window's current fit.
  void Handle(const SDL_Event& event);
  void Poll(InputSnapshot& snapshot) override;
  /// Where the frame sits in the window, which positions are mapped by.
  void Fit(const FrameFit& fit) { fit_ = fit; }

 private:
  void HandleFinger(const SDL_Event& event);
  bool FingerZeroDown() const {
    for (const auto& [id, number] : fingers_)
      if (number == 0) return true;
    return false;
  }

  ScriptedInput events_;
  std::set<std::string> held_;
  bool buttonDown_ = false;
  FrameFit fit_;
  std::map<long long, int> fingers_;  // SDL's finger id -> our finger number
};

/// Presents frames in a window of any shape: the frame takes the window's shape and pixels (up
/// to a cap, then smoothly scaled) and the game's layouts follow; caps the frame time at
/// MaxFrameSeconds(). The frame's size and safe area follow the window (OnFrameSize).
class SdlWindowShell : public WindowShell {
 public:
  /// Where the finished frame comes from (read at each Present).
  using FrameSource = std::function<std::shared_ptr<RenderTarget>()>;

  /// Told the frame's size to draw at and its safe area (FrameFit's frameWidth, frameHeight,
  /// safeInsets): when set, and whenever the window changes them.
  using FrameSizeListener = std::function<void(const FrameFit& fit)>;

  /// Opens a window, first width × height (shrunk to fit the display; the page's size in a
  /// browser). Null with error set when no video device can be had.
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
  /// The most pixels a frame is drawn at (maxWidth × maxHeight in all); a window with more
  /// gets it scaled up.
  void CapFrame(int maxWidth, int maxHeight);
  /// Calls `listener` with the frame's size now and at every change.
  void OnFrameSize(FrameSizeListener listener);
  /// Where the frame sits in the window and the size it is drawn at.
  const FrameFit& Fit() const { return fit_; }

 private:
  SdlWindowShell() = default;

  void HoldOffScreenSaver();
  /// Measures the window again; tells the listener when the frame's size changed.
  void UpdateFit();

  SDL_Window* window_ = nullptr;
  bool screenSaverHeld_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // What was presented last (the frame, its version, the fit), and whether the window needs
  // its picture again.
  const RenderTarget* presented_ = nullptr;
  uint64_t presentedVersion_ = 0;
  FrameFit presentedFit_;
  bool repaint_ = true;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int maxFrameWidth_ = 1080, maxFrameHeight_ = 1920;
  FrameFit fit_;
  FrameSizeListener frameSizeListener_;
  FrameSource source_;
  WindowInput input_;
  uint64_t lastCounter_ = 0;
};

}  // namespace platform
