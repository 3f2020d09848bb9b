#pragma once
// Small components of the screen layouts: a button that swaps its picture while it is the
// selected control (a row of them works as tabs), the spinning loading circle shown while an
// advertisement loads, and the no-connection popup's close behaviour.

#include <memory>

#include "platform/engine/component.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/action_event.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

enum class BUTTON_STATE { SELECT = 0, DESELECT = 1 };

/// Shows selectSprite while its object is the interface's selected control, unselectSprite
/// once it stops being it. One with startState SELECT becomes the selected control before the
/// first frame; one with DESELECT keeps its authored picture until first selected and left.
class SCR_ButtonSelectSprite : public platform::Behaviour,
                               public platform::SelectHandler,
                               public platform::DeselectHandler {
 public:
  platform::AssetHandle<platform::Sprite> selectSprite;
  platform::AssetHandle<platform::Sprite> unselectSprite;
  BUTTON_STATE startState = BUTTON_STATE::DESELECT;

  void Start() override;
  void OnSelect(platform::BaseEventData& data) override;
  void OnDeselect(platform::BaseEventData& data) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Cache();

  platform::Ref<platform::Image> buttonImg;
  platform::Ref<platform::Button> buttonObj;
};

/// Turns its rectangle counter-clockwise by rotateSpeed degrees a second of game time, while
/// its object is shown.
class SCR_LoadingCircle : public platform::Behaviour {
 public:
  /// Degrees per second.
  float rotateSpeed = 200.0f;

  void Start() override;
  void Update() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::RectTransform> rectComponent;
};

/// The no-connection popup. Its screen shows it (with the no-connection sound); the close
/// button ("ClosePopup") plays the button sound and hides it, retrying nothing.
class SCR_InternetPopup : public platform::Behaviour, public platform::NamedActions {
 public:
  void ClosePopup();
  void PressActions(platform::ActionTable& table) override;
};
