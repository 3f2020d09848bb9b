#pragma once
// Measures what share of a scratch card's mask is scratched away, on the device: the
// card's progress material reduces the mask into a 1 × 1 target whose red channel is
// read back. It measures when the card's frame step reports that the mask changed
// (OnMaskChanged), so it needs no place of its own in the frame order. Reports every measurement
// (OnProgress) and, once, the end of the mode (OnCompleted: exactly 1 when erasing, exactly 0 when
// restoring).

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"
#include "scratch/scratch_card.h"

class SCR_EraseProgress : public platform::Behaviour {
 public:
  /// The card measured; set in data.
  platform::Ref<SCR_ScratchCard> Card;
  /// Raised after every measurement with the share (0..1 in steps of 1/255).
  platform::Event<float> OnProgress;
  /// Raised when the share reaches the mode's end value.
  platform::Event<float> OnCompleted;

  ~SCR_EraseProgress() override;

  /// Marks completion reached (true) or clears it (false).
  void IsComplete(bool completed) { isCompleted = completed; }
  /// Clears completion, so measuring and completion resume.
  void ResetProgress() { isCompleted = false; }
  /// The share last measured.
  float GetProgress() const { return currentProgress; }
  /// Measures now, whether or not the mask changed; reads nothing while complete.
  void UpdateProgress();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void ReadResult();
  void ReleaseResources();
  /// Follows the card named by Card (it may be set again later).
  void WatchCard();
  /// A new mode starts unfinished.
  void NoteMode(const SCR_ScratchCard& card);
  void OnCardMaskChanged();

  SCR_ScratchCard::ScratchMode scratchMode = SCR_ScratchCard::ScratchMode::Erase;
  std::shared_ptr<platform::RenderTarget> percentTarget;
  std::shared_ptr<platform::RenderTarget> targetHandle;
  std::unique_ptr<platform::CommandList> drawList;
  std::shared_ptr<platform::Mesh> mesh;
  std::shared_ptr<platform::Texture> readBack;  // reused 1 × 1 read-back texture
  platform::Ref<SCR_ScratchCard> watched;       // the card whose changes are measured
  platform::Connection maskChanged;             // on watched's OnMaskChanged
  float currentProgress = 0;
  bool isCompleted = false;
};
