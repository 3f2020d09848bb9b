#include "platform/ui/motion.h"

#include <utility>

#include "platform/engine/reflection.h"
#include "platform/engine/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace platform {

// ---- PopIn --------------------------------------------------------------------------------

Transform* PopIn::Target() const {
  Transform* t = target.Get();
  return t ? t : &transform();
}

void PopIn::OnEnable() {
  Transform* t = Target();
  if (!haveRest_) {
    restScale_ = t->LocalScale();
    haveRest_ = true;
  }
  StopRoutine(playing_);
  playing_ = StartRoutine(Play());
}

Routine PopIn::Play() {
  // Named first: a temporary with a destructor must not live in a co_await (routine.h).
  Routine grow = Tween(seconds, [this](float t) { Apply(t); });
  co_await std::move(grow);
  if (!(hideAfterSeconds > 0)) co_return;
  co_await WaitForSecondsRealtime(hideAfterSeconds);
  Routine shrink = Tween(seconds, [this](float t) { Apply(1 - t); });
  co_await std::move(shrink);
  gameObject().SetActive(false);  // OnDisable puts the rest state back
}

void PopIn::OnDisable() {
  StopRoutine(playing_);
  if (haveRest_) Apply(1);
}

void PopIn::Apply(float t) {
  // At the end the rest scale itself, not a product that may round a hair off it.
  Target()->LocalScale(t >= 1 ? restScale_
                              : restScale_ *
                                    Mathf::LerpUnclamped(fromScale, 1.0f, Eased(Ease::OutBack, t)));
  // The fade takes the first two thirds, so the card is whole while it settles.
  if (auto* group = GetComponent<CanvasGroup>()) group->alpha = Eased(Ease::OutQuad, t * 1.5f);
}

void PopIn::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("target", target);
  v.Field("fromScale", fromScale);
  v.Field("seconds", seconds);
  v.Field("hideAfterSeconds", hideAfterSeconds);
}

// ---- Pulse --------------------------------------------------------------------------------

void Pulse::Play() {
  if (!haveRest_) {
    restScale_ = transform().LocalScale();
    haveRest_ = true;
  }
  StopRoutine(playing_);
  playing_ = StartRoutine(Tween(seconds, [this](float t) {
    transform().LocalScale(restScale_ * (1 + (peakScale - 1) * Bump(t)));
  }));
}

void Pulse::OnEnable() {
  if (repeatSeconds > 0) repeating_ = StartRoutine(Repeat());
}

Routine Pulse::Repeat() {
  while (true) {
    Play();
    co_await WaitForSecondsRealtime(repeatSeconds);
  }
}

void Pulse::LateUpdate() {
  const Text* text = watchedText.Get();
  if (!text) return;
  if (seen_ && text->GetText() != seenText_) Play();
  if (!seen_ || text->GetText() != seenText_) seenText_ = text->GetText();
  seen_ = true;
}

void Pulse::OnDisable() {
  StopRoutine(repeating_);
  StopRoutine(playing_);
  Rest();
}

void Pulse::Rest() {
  if (haveRest_) transform().LocalScale(restScale_);
}

void Pulse::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("watchedText", watchedText);
  v.Field("peakScale", peakScale);
  v.Field("seconds", seconds);
  v.Field("repeatSeconds", repeatSeconds);
}

}  // namespace platform
