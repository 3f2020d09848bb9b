/*
 * On the frame the left button goes down, turns the pointer position into a world point and
 * switches on the sprite mask of the tagged object found there.
 */
#include "level/fake_scratch.h"

#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/render/sprite_mask.h"

void SCR_FakeScratch::Update() {
  if (!platform::Input::GetMouseButtonDown(0)) return;
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;
  const platform::Vector2 mouse = platform::Input::MousePosition();
  const platform::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  // A ray of zero direction tests just the clicked point, so only a collider covering it is hit.
  platform::RaycastHit2D hit = platform::Physics2D::Raycast({world.x, world.y}, {0, 0});
  if (!hit) return;
  platform::GameObject& touched = hit.collider->gameObject();
  platform::Debug::Log(touched.Name());
  if (!touched.CompareTag(kScratchTag)) return;
  if (auto* mask = touched.GetComponent<platform::SpriteMask>()) mask->Enabled(true);
}
