/*
 * Holds the behaviour of three independent screen pieces: a picture that follows selection events,
 * a rectangle turned a little on each update, and a popup that hides itself. The first two look up
 * the components they work on at run time and do nothing when these are missing.
 */
#include "menu/widgets.h"

#include "menu/sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"

// Fills only empty references. The selection handlers call it as well, because an event may arrive
// before this component's own Start.
void SCR_ButtonSelectSprite::Cache() {
  if (!buttonImg) buttonImg = gameObject().GetComponent<platform::Image>();
  if (!buttonObj) buttonObj = gameObject().GetComponent<platform::Button>();
}

void SCR_ButtonSelectSprite::Start() {
  Cache();
  // An entry that does not start selected leaves the current selection alone.
  if (startState != BUTTON_STATE::SELECT) return;
  if (platform::EventSystem* events = platform::EventSystem::Current())
    events->SetSelectedGameObject(&gameObject());
  else
    platform::Debug::LogWarning("SCR_ButtonSelectSprite: no event system to select '" +
                                gameObject().Name() + "'");
}

void SCR_ButtonSelectSprite::OnSelect(platform::BaseEventData&) {
  Cache();
  if (platform::Image* image = buttonImg.Get()) image->SetSprite(selectSprite);
}

void SCR_ButtonSelectSprite::OnDeselect(platform::BaseEventData&) {
  Cache();
  if (platform::Image* image = buttonImg.Get()) image->SetSprite(unselectSprite);
}

void SCR_ButtonSelectSprite::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("selectSprite", selectSprite);
  v.Field("unselectSprite", unselectSprite);
  v.Field("startState", startState);
}

void SCR_LoadingCircle::Start() {
  rectComponent = gameObject().GetComponent<platform::RectTransform>();
}

// Scaling by the frame time keeps the speed independent of the frame rate: 200 degrees a second
// over 0.02 seconds is a turn of 4 degrees.
void SCR_LoadingCircle::Update() {
  if (platform::RectTransform* rect = rectComponent.Get())
    rect->RotateAboutNormal(rotateSpeed * platform::Time::DeltaTime());
}

void SCR_LoadingCircle::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("rotateSpeed", rotateSpeed);
}

void SCR_InternetPopup::ClosePopup() {
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  gameObject().SetActive(false);
}

void SCR_InternetPopup::PressActions(platform::ActionTable& table) {
  table.Add("ClosePopup", [this] { ClosePopup(); });
}
