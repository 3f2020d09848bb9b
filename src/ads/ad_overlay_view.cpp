#include "ads/ad_overlay_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/ui.h"

namespace ads {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Stretch;
using platform::TextAnchor;
using platform::Vector2;

namespace {

// A banner's size is in density-independent pixels; the overlay takes a phone's usual
// 360 of them across the screen, and never lets a banner grow wider than the screen.
constexpr float kScreenWidthDp = 360.0f;

// Below this a countdown has ended: frame times summed in floats stop a hair short.
constexpr double kCountdownSlack = 1e-6;

// A rectangle of a fixed size hung from one point of its parent.
void Pin(RectTransform& r, Vector2 anchor, Vector2 size, Vector2 offset) {
  r.AnchorMin(anchor);
  r.AnchorMax(anchor);
  r.Pivot(anchor);
  r.SizeDelta(size);
  r.AnchoredPosition(offset);
}

platform::Text& Label(platform::Engine& engine, RectTransform& parent, const std::string& name,
                      int size, TextAnchor align, bool bold) {
  RectTransform& r = platform::CreateUiObject(engine, name, &parent);
  Stretch(r);
  auto* text = r.gameObject().AddComponent<platform::Text>();
  text->fontSize = size;
  text->color = Color::White();
  text->alignment = align;
  text->bold = bold;
  return *text;
}

// The placeholder picture: diagonal bands in the format's colours, so the two kinds are told
// apart at a glance. Made once per kind.
std::shared_ptr<platform::Sprite> Placeholder(platform::AdFormat format) {
  static std::shared_ptr<platform::Sprite> sprites[2];
  auto& sprite = sprites[format == platform::AdFormat::Rewarded ? 1 : 0];
  if (sprite) return sprite;
  const bool rewarded = format == platform::AdFormat::Rewarded;
  const platform::Color32 a =
      rewarded ? platform::Color32{235, 160, 40, 255} : platform::Color32{70, 110, 210, 255};
  const platform::Color32 b =
      rewarded ? platform::Color32{250, 215, 90, 255} : platform::Color32{120, 70, 190, 255};
  // Drawn at about the size it is shown, each texel the share of a 4 × 4 grid of samples in
  // each band, so the bands' edges are smooth rather than stair steps.
  constexpr int kSize = 256, kBand = 32, kSamples = 4;
  auto texture = std::make_shared<platform::Texture>(kSize, kSize);
  auto mix = [](uint8_t from, uint8_t to, int share) {
    return static_cast<uint8_t>((from * (kSamples * kSamples - share) + to * share) /
                                (kSamples * kSamples));
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int inA = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (((x * kSamples + sx + y * kSamples + sy) / (kBand * kSamples)) % 2) ++inA;
      texture->SetPixel32(x, y, {mix(b.r, a.r, inA), mix(b.g, a.g, inA), mix(b.b, a.b, inA), 255});
    }
  texture->Filter(platform::FilterMode::Bilinear);
  sprite = platform::Sprite::Create(texture);
  return sprite;
}

std::shared_ptr<platform::AdvertisingService> Service() {
  return GameServices::Advertising();
}

// Viewer actions run from press handlers inside the frame: a failure is logged, never thrown
// through the event system.
void Act(const char* what, bool (platform::AdvertisingService::*action)()) {
  try {
    if (!((*Service()).*action)())
      platform::Debug::LogWarning(std::string("Ads: ") + what + ": nothing on screen");
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("Ads: ") + what + " failed: " + e.what());
  }
}

}  // namespace

std::string CountdownText(const platform::AdOverlay& overlay) {
  const bool rewarded = overlay.format == platform::AdFormat::Rewarded;
  const double remaining = overlay.RemainingSeconds();
  if (remaining <= kCountdownSlack || (rewarded && overlay.rewardEarned))
    return platform::Tr(rewarded ? "Reward earned" : "Ended");
  const std::string seconds =
      std::to_string(static_cast<int>(std::ceil(remaining - kCountdownSlack)));
  return rewarded ? platform::TrFormat("Reward in {0}", {seconds})
                  : platform::TrFormat("Ends in {0}", {seconds});
}

std::string KindText(const platform::AdOverlay& overlay) {
  const bool rewarded = overlay.format == platform::AdFormat::Rewarded;
  if (overlay.isTestAd)
    return platform::Tr(rewarded ? "Rewarded advertisement (test)"
                                 : "Interstitial advertisement (test)");
  return platform::Tr(rewarded ? "Rewarded advertisement" : "Interstitial advertisement");
}

void AdOverlayView::LateUpdate() {
  auto service = Service();
  std::optional<platform::AdOverlay> overlay = service->CurrentOverlay();
  // Only a showing that was drawn last frame has been watched for this frame's time; the
  // countdown runs on unscaled time, as a paused game does not pause an advertisement.
  if (overlay && drawnShowing_ != 0 && overlay->showing == drawnShowing_) {
    service->AdvanceOverlay(platform::Time::UnscaledDeltaTime());
    overlay = service->CurrentOverlay();
  }
  ShowFullScreen(overlay);
  ShowBanners(service->VisibleBanners());
}

void AdOverlayView::Refresh() {
  auto service = Service();
  ShowFullScreen(service->CurrentOverlay());
  ShowBanners(service->VisibleBanners());
}

void AdOverlayView::ShowFullScreen(const std::optional<platform::AdOverlay>& overlay) {
  drawnShowing_ = overlay ? overlay->showing : 0;
  GameObject* panel = fullScreen.Get();
  if (!panel) return;
  panel->SetActive(overlay.has_value());
  if (!overlay) return;
  if (auto* label = kindLabel.Get()) label->SetText(KindText(*overlay));
  if (auto* label = countdownLabel.Get()) label->SetText(CountdownText(*overlay));
  if (auto* button = picture.Get())
    if (auto* image = button->gameObject().GetComponent<platform::Image>())
      image->SetSprite(Placeholder(overlay->format));
}

GameObject& AdOverlayView::BannerStrip(size_t index) {
  while (bannerStrips.size() <= index || !bannerStrips[index]) {
    platform::Engine& engine = platform::Engine::Current();
    RectTransform* area = bannerArea.Get();
    RectTransform& strip = platform::CreateUiObject(engine, "Banner", area);
    auto* image = strip.gameObject().AddComponent<platform::Image>();
    image->color = {0.96f, 0.96f, 0.93f, 1};
    auto* button = strip.gameObject().AddComponent<platform::Button>();
    button->onClick.AddListener(
        [] { Act("banner tap", &platform::AdvertisingService::TapBanner); });
    platform::Text& text = Label(engine, strip, "Label", 40, TextAnchor::MiddleCenter, true);
    text.color = {0.2f, 0.2f, 0.25f, 1};
    if (index < bannerStrips.size())
      bannerStrips[index] = &strip.gameObject();
    else
      bannerStrips.push_back(&strip.gameObject());
  }
  return *bannerStrips[index];
}

void AdOverlayView::ShowBanners(const std::vector<platform::AdBannerState>& banners) {
  RectTransform* area = bannerArea.Get();
  if (!area) return;
  const float width = area->GetRect().width;
  const float unit = width / kScreenWidthDp;
  // Banners at the same edge stack away from it, oldest at the edge.
  float bottom = 0, top = 0;
  for (size_t i = 0; i < banners.size(); ++i) {
    const platform::AdBannerState& banner = banners[i];
    GameObject& strip = BannerStrip(i);
    strip.SetActive(true);
    const float scale = std::min(unit, width / std::max(1, banner.size.width));
    const Vector2 size{banner.size.width * scale, banner.size.height * scale};
    auto* r = dynamic_cast<RectTransform*>(&strip.transform());
    if (!r) continue;
    if (banner.position == platform::AdPosition::Bottom) {
      Pin(*r, {0.5f, 0}, size, {0, bottom});
      bottom += size.y;
    } else {
      Pin(*r, {0.5f, 1}, size, {0, -top});
      top += size.y;
    }
    if (auto* text = strip.GetComponentInChildren<platform::Text>())
      text->SetText(banner.isTestAd ? platform::TrLater("Advertisement (test)")
                                    : platform::TrLater("Advertisement"));
  }
  for (size_t i = banners.size(); i < bannerStrips.size(); ++i)
    if (GameObject* strip = bannerStrips[i].Get()) strip->SetActive(false);
}

void AdOverlayView::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("fullScreen", fullScreen);
  v.Field("picture", picture);
  v.Field("kindLabel", kindLabel);
  v.Field("countdownLabel", countdownLabel);
  v.Field("closeButton", closeButton);
  v.Field("bannerArea", bannerArea);
  v.Field("bannerStrips", bannerStrips);
}

AdOverlayView& BuildAdOverlay(platform::Engine& engine) {
  RectTransform& root = platform::CreateUiObject(engine, "AdOverlay", nullptr);
  auto* canvas = root.gameObject().AddComponent<platform::Canvas>();
  canvas->sortingOrder = kAdOverlaySortingOrder;
  root.gameObject().AddComponent<platform::CanvasScaler>();
  engine.DontDestroyOnLoad(&root.gameObject());

  // Banners first, so the full-screen panel covers them. They sit at the bottom of the safe
  // area's column, at most as wide as a 9:16 screen (the size a phone gives them), so a wide or
  // turned screen does not get a banner taller than the game's bottom band.
  RectTransform& banners = platform::CreateUiObject(engine, "Banners", &root);
  Stretch(banners);
  banners.gameObject().AddComponent<platform::SafeArea>()->maxAspect = 9.0f / 16.0f;

  RectTransform& panel = platform::CreateUiObject(engine, "FullScreen", &root);
  Stretch(panel);
  // The backdrop takes every press that misses the controls, so nothing reaches the game.
  panel.gameObject().AddComponent<platform::Image>()->color = {0, 0, 0, 0.85f};

  RectTransform& header = platform::CreateUiObject(engine, "Header", &panel);
  Pin(header, {0, 1}, {820, 200}, {50, -40});
  platform::Text& kind = Label(engine, header, "Kind", 52, TextAnchor::UpperLeft, true);
  platform::Text& countdown = Label(engine, header, "Countdown", 52, TextAnchor::LowerLeft, false);

  RectTransform& pictureRect = platform::CreateUiObject(engine, "Picture", &panel);
  pictureRect.AnchorMin({0.08f, 0.22f});
  pictureRect.AnchorMax({0.92f, 0.78f});
  pictureRect.SizeDelta({0, 0});
  pictureRect.AnchoredPosition({0, 0});
  pictureRect.gameObject().AddComponent<platform::Image>();
  auto* pictureButton = pictureRect.gameObject().AddComponent<platform::Button>();
  pictureButton->onClick.AddListener(
      [] { Act("advertisement tap", &platform::AdvertisingService::TapOverlay); });
  RectTransform& caption = platform::CreateUiObject(engine, "Caption", &pictureRect);
  Pin(caption, {0.5f, 0.5f}, {860, 200}, {0, 0});
  caption.gameObject().AddComponent<platform::Image>()->color = {0, 0, 0, 0.55f};
  caption.gameObject().GetComponent<platform::Image>()->raycastTarget = false;
  Label(engine, caption, "Label", 96, TextAnchor::MiddleCenter, true).SetText("Advertisement");

  RectTransform& close = platform::CreateUiObject(engine, "Close", &panel);
  Pin(close, {1, 1}, {150, 150}, {-40, -40});
  close.gameObject().AddComponent<platform::Image>()->color = {0.92f, 0.92f, 0.92f, 1};
  auto* closeButton = close.gameObject().AddComponent<platform::Button>();
  // The simulation lets the viewer close at any time; before the end a rewarded one pays
  // nothing, after it this is the ordinary close.
  closeButton->onClick.AddListener([] { Act("close", &platform::AdvertisingService::CloseEarly); });
  platform::Text& x = Label(engine, close, "Label", 96, TextAnchor::MiddleCenter, true);
  x.SetText("X");
  x.color = {0.1f, 0.1f, 0.12f, 1};

  auto* view = root.gameObject().AddComponent<AdOverlayView>();
  view->fullScreen = &panel.gameObject();
  view->picture = pictureButton;
  view->kindLabel = &kind;
  view->countdownLabel = &countdown;
  view->closeButton = closeButton;
  view->bannerArea = &banners;
  panel.gameObject().SetActive(false);
  platform::Canvas::ForceUpdateCanvases();
  view->Refresh();
  return *view;
}

void AdOverlaySystem::BeforeFrame() {
  if (view_) return;
  try {
    view_ = &BuildAdOverlay(platform::Engine::Current());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("Ads: the overlay could not be built: ") + e.what());
  }
}

AdOverlaySystem& InstallAdOverlay(platform::Engine& engine) {
  RegisterAdTypes(platform::ComponentRegistry::Global());
  if (auto* system = engine.GetSystem<AdOverlaySystem>()) return *system;
  return engine.AddSystem(std::make_unique<AdOverlaySystem>());
}

}  // namespace ads
