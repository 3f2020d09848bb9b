/*
 * Turns a held pointer into line renderers, one per press. On a press NewLine appends a renderer
 * and an empty point list at the same index, and that pair becomes current. While the button is
 * down, Draw adds the pointer's world position to the working list and the renderer. The working
 * list is a copy, so Draw writes it back to allLinePoints after each new point.
 */
#include "level/scratch_effect.h"

#include <algorithm>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace {
platform::Vector3 PointerWorld() {
  platform::Camera* camera = platform::Camera::Main();
  const platform::Vector2 mouse = platform::Input::MousePosition();
  return camera ? camera->ScreenToWorldPoint({mouse.x, mouse.y, 0})
                : platform::Vector3{mouse.x, mouse.y, 0};
}
}  // namespace

void ScratchEffect::OnPointerOver2D() {
  if (platform::Input::GetMouseButtonDown(0)) {
    ++lineCount;
    NewLine();
    // The first press raises lineCount to 1 and so picks index 0. The count and both lists are
    // visited fields, so their agreement is checked here.
    const size_t index = static_cast<size_t>(lineCount - 1);
    if (index < lineRenderers.size() && index < allLinePoints.size()) {
      currentLineRenderer = lineRenderers[index];
      currentLine = static_cast<int>(index);
      currentLinePoints = allLinePoints[index];
    }
  }
  if (platform::Input::GetMouseButton(0)) Draw();
}

void ScratchEffect::Draw() {
  platform::Vector3 p = PointerWorld();
  p.z = kLineDepth;
  // A point equal to an earlier one of this line is dropped, so a still pointer adds nothing.
  if (std::find(currentLinePoints.begin(), currentLinePoints.end(), p) != currentLinePoints.end())
    return;
  currentLinePoints.push_back(p);
  if (currentLine >= 0 && static_cast<size_t>(currentLine) < allLinePoints.size())
    allLinePoints[static_cast<size_t>(currentLine)] = currentLinePoints;
  if (platform::LineRenderer* line = currentLineRenderer.Get()) {
    const int count = static_cast<int>(currentLinePoints.size());
    // The count grows first so that the last index exists when its position is set.
    line->PositionCount(count);
    line->SetPosition(count - 1, p);
  }
}

void ScratchEffect::NewLine() {
  platform::GameObject* go =
      platform::Engine::Current().CreateObject("Line " + std::to_string(lineCount));
  auto* line = go->AddComponent<platform::LineRenderer>();
  line->PositionCount(0);
  line->StartColor(platform::Color::White());
  line->EndColor(platform::Color::White());
  line->StartWidth(0.4f);
  line->EndWidth(0.4f);
  line->UseWorldSpace(true);
  line->SharedMaterial(lineMaterial);
  lineRenderers.push_back(line);
  allLinePoints.emplace_back();
}

void ScratchEffect::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("lineRenderers", lineRenderers);
  v.Field("allLinePoints", allLinePoints);
  v.Field("lineMaterial", lineMaterial);
  v.Field("currentLineRenderer", currentLineRenderer);
  v.Field("currentLinePoints", currentLinePoints);
  v.Field("lineCount", lineCount);
}
