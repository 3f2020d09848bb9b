#include "level/erase_object.h"

#include <charconv>
#include <cmath>

#include "level/level.h"
#include "platform/engine/log.h"
#include "platform/engine/std_compat.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"

namespace {
// The level whose parts complete at half their area.
constexpr const char* kHalfThresholdLevel = "Level 12";

std::string ShortestText(float value) {
  char text[32];
  auto [end, ec] = platform::ToCharsShortest(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}
}  // namespace

float SCR_Erase::RoundedPercent(float progress) {
  // Kept in float on purpose: 0.705f × 100 is exactly 70.5 there, and rounds to 70.
  const float percent = progress * 100.0f;
  return std::nearbyint(percent);  // the default rounding mode: halves to even
}

float SCR_Erase::LimitFor(const std::string& levelName) {
  return levelName == kHalfThresholdLevel ? 50.0f : 70.0f;
}

void SCR_Erase::OnEraseProgress(float progress) {
  const float r = RoundedPercent(progress);
  SCR_Level* level = SCR_Level::InPlay();
  if (!level) return;
  limitComplete = LimitFor(level->level);
  if (!isDone && r > limitComplete && level->currentLevelState == LevelState::LEVEL_RUNNING) {
    platform::Debug::Log(ShortestText(progress));
    isDone = true;
  }
  // A surface no longer rubbed that falls short is restored (an exact threshold is kept).
  if (ScratchCard && !ScratchCard->InputEnabled && r < limitComplete) ClearMask();
}

void SCR_Erase::InitData() {
  isDone = false;
  type = TypeObject::ERASER;
  FollowEraseProgress();
  fadeIn = false;
  fadeOut = true;
}

void SCR_Erase::ClearMask() {
  SCR_Base::ClearMask();
  isDone = false;
}

void SCR_Erase::PlayAnim() {
  if (platform::Animator* animator = anim.Get()) animator->Play(animator->gameObject().Name());
}

void SCR_Erase::Update() {
  if (showHint) PulseHint();
  PickUpBrush();
}

// Rises to full opacity and falls back to none, without clamping; in the frame the peak
// is reached one falling step is applied too.
void SCR_Erase::PulseHint() {
  platform::GameObject* hint = HintObject.Get();
  auto* sprite = hint ? hint->GetComponent<platform::SpriteRenderer>() : nullptr;
  SCR_Level* level = SCR_Level::InPlay();
  if (!sprite || !level) return;
  const float step = level->fadeSpeed * platform::Time::DeltaTime();
  if (fadeIn) {
    platform::Color c = sprite->GetColor();
    c.a += step;
    sprite->SetColor(c);
    if (c.a >= 1) {
      fadeIn = false;
      fadeOut = true;
    }
  }
  if (fadeOut) {
    platform::Color c = sprite->GetColor();
    c.a -= step;
    sprite->SetColor(c);
    if (c.a <= 0) {
      fadeIn = true;
      fadeOut = false;
    }
  }
}

void SCR_Erase::Visit(platform::FieldVisitor& v) {
  SCR_Base::Visit(v);
  v.Field("isDone", isDone);
  v.Field("showHint", showHint);
  v.Field("fadeIn", fadeIn);
  v.Field("fadeOut", fadeOut);
  v.Field("HintObject", HintObject);
  v.Field("anim", anim);
  v.Field("limitComplete", limitComplete);
}
