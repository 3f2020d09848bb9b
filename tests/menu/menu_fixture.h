#pragma once
// A screen for the menu pieces: fake services, a loaded profile, the interface toolkit and
// the offline audio back end, so a test reads what the mixer put out.

#include <memory>
#include <string>
#include <vector>

#include "floor/game_services.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/services/browser.h"
#include "platform/ui/ui.h"
#include "profile/player_profile.h"
#include "support/test_world.h"
#include "telemetry/analytic_manager.h"
#include "telemetry/telemetry_fixture.h"

namespace menu_test {

/// A clip of `seconds` at a constant level, so its loudness in the mix is that level.
inline std::shared_ptr<platform::AudioClip> Level(float level, float seconds = 2.0f,
                                                  int rate = 48000) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)), level);
  auto clip = platform::AudioClip::FromSamples("level", 1, rate, std::move(samples));
  return std::const_pointer_cast<platform::AudioClip>(clip);
}

/// A distinct small picture.
inline std::shared_ptr<platform::Sprite> NewSprite() {
  return std::make_shared<platform::Sprite>(std::make_shared<platform::Texture>(2, 2),
                                            platform::Rect{0, 0, 2, 2});
}
/// A distinct small picture as an asset.
inline platform::AssetHandle<platform::Sprite> Picture() {
  return NewSprite();
}

/// The text of a string parameter of an analytics record, or "" when absent.
inline std::string Param(const platform::AnalyticsRecord& record, const std::string& name) {
  for (const auto& p : record.parameters)
    if (p.name == name)
      if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
  return "";
}

class MenuScreen {
 public:
  MenuScreen() {
    set.browser = browser;
    AnalyticManager::ResetInstanceForTests();
    installed = std::make_unique<ScopedGameServices>(set);
    SCR_PlayerProfile::LoadProfile(SCR_EraserInfo{}, true);
    platform::InstallUi(world.engine);
    platform::AudioSystem::Install(world.engine);
  }
  ~MenuScreen() { AnalyticManager::ResetInstanceForTests(); }

  /// Root-mean-square of what the last frame sent to the speakers.
  float Output() { return platform::AudioSystem::Current()->Offline()->LastFrameRms(); }

  FakeServices services;
  std::shared_ptr<platform::RecordingBrowser> browser =
      std::make_shared<platform::RecordingBrowser>();
  GameServiceSet set = [this] { return services.Set(); }();
  std::unique_ptr<ScopedGameServices> installed;
  rubout_test::TestWorld world;
};

}  // namespace menu_test
