#pragma once
// The advertising simulation on screen. Every frame the view mirrors the service's full-screen
// advertisement and visible banners onto its own overlay canvas, drawn above every other
// canvas, and lets the countdown run with unscaled frame time. The player (or a headless
// script's taps, or a test's scripted input) is the viewer: the close control closes the
// advertisement, a tap on the picture or a banner is a tap on the advertisement.
//
// The view reads the service through its thread-safe viewer calls only; it never listens to
// the advertisements' events, which arrive on the service thread.

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/services/advertising_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ads {

/// The overlay canvas's sorting order: above every canvas the game makes.
inline constexpr int kAdOverlaySortingOrder = 30000;

/// The countdown line of a full-screen advertisement, counting whole seconds up as the
/// simulation does ("Reward in 3", "Reward earned", "Ends in 2", "Ended").
std::string CountdownText(const platform::AdOverlay& overlay);

/// The kind line of a full-screen advertisement ("Rewarded advertisement", with " (test)" for
/// a test advertisement).
std::string KindText(const platform::AdOverlay& overlay);

/// Mirrors the advertising service installed in GameServices onto the overlay canvas it sits
/// on. Made by BuildAdOverlay.
class AdOverlayView : public platform::Behaviour {
 public:
  /// The full-screen panel (dimmed backdrop, picture, texts, close control); inactive when no
  /// full-screen advertisement is on screen.
  platform::Ref<platform::GameObject> fullScreen;
  /// The placeholder picture; a press on it taps the advertisement.
  platform::Ref<platform::Button> picture;
  /// Interstitial or rewarded.
  platform::Ref<platform::Text> kindLabel;
  /// The countdown.
  platform::Ref<platform::Text> countdownLabel;
  /// The close control (an X).
  platform::Ref<platform::Button> closeButton;
  /// Where the banner strips go (stretched over the canvas, below the full-screen panel).
  platform::Ref<platform::RectTransform> bannerArea;
  /// One strip per visible banner, made as needed and kept for reuse.
  std::vector<platform::Ref<platform::GameObject>> bannerStrips;

  /// Lets the countdown run, then mirrors the service (after the game's Update, in which an
  /// advertisement may have been shown, and before drawing).
  void LateUpdate() override;
  void Visit(platform::FieldVisitor& v) override;

  /// Mirrors the service now without letting time pass (tests, and the first frame).
  void Refresh();

 private:
  void ShowFullScreen(const std::optional<platform::AdOverlay>& overlay);
  void ShowBanners(const std::vector<platform::AdBannerState>& banners);
  platform::GameObject& BannerStrip(size_t index);

  // The showing that was on screen at the end of the last frame: only its countdown runs, so
  // an advertisement shown during a frame is not charged for the time before it appeared.
  std::uint64_t drawnShowing_ = 0;
};

/// Builds the overlay canvas with its view as a root kept through scene loads.
AdOverlayView& BuildAdOverlay(platform::Engine& engine);

/// Keeps one overlay in the engine: builds it before the first frame's input is handled and
/// again if something destroyed it.
class AdOverlaySystem : public platform::EngineSystem {
 public:
  /// Makes the overlay when there is none.
  void BeforeFrame() override;
  /// The overlay view, or null before the first frame.
  AdOverlayView* View() const { return view_.Get(); }

 private:
  platform::Ref<AdOverlayView> view_;
};

/// Registers the types and adds the overlay system (once) to an engine with the interface
/// toolkit installed.
AdOverlaySystem& InstallAdOverlay(platform::Engine& engine);

}  // namespace ads
