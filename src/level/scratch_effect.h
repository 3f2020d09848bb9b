#pragma once
// A decorative scratch toy: while the pointer is over its collider, a press begins a new
// line and holding draws it under the pointer. Every line it ever drew stays.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/render/line_renderer.h"

class ScratchEffect : public platform::Behaviour {
 public:
  /// The depth at which lines are drawn.
  static constexpr float kLineDepth = -8;

  /// One line per press, in order, and the points of each (same index).
  std::vector<platform::Ref<platform::LineRenderer>> lineRenderers;
  std::vector<std::vector<platform::Vector3>> allLinePoints;
  /// Material of every line.
  platform::AssetHandle<platform::Material> lineMaterial;
  /// The line being drawn and its points.
  platform::Ref<platform::LineRenderer> currentLineRenderer;
  std::vector<platform::Vector3> currentLinePoints;
  /// Number of lines begun.
  int lineCount = 0;

  /// Begins a new line object.
  void NewLine();

  /// Every frame the pointer is over this object's collider: a press begins a line,
  /// holding extends it.
  void OnPointerOver2D() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Draw();
  int currentLine = -1;  // index of the current line in allLinePoints
};
