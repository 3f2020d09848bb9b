/*
 * Draws a unit quad with the card's progress material into a one-pixel target and reports the red
 * value read back. The card's mask-changed event drives this: its handler notes a changed mode,
 * then measures unless that mode is already complete. Start has to make the command list, target
 * and quad first, since a measurement without the command list returns at once.
 */
#include "scratch/erase_progress.h"

#include "platform/gpu/material.h"
#include "scratch/ScratchAsset/Tools/mesh_generator.h"

using namespace platform;

SCR_EraseProgress::~SCR_EraseProgress() {
  ReleaseResources();
}

void SCR_EraseProgress::Start() {
  if (SCR_ScratchCard* card = Card.Get()) scratchMode = card->Mode();
  drawList = std::make_unique<CommandList>("EraseProgress");
  percentTarget = std::make_shared<RenderTarget>(1, 1);
  percentTarget->Create();
  targetHandle = percentTarget;
  mesh = ScratchAsset::Tools::SCR_MeshGenerator::GenerateQuad({1, 1, 1}, {0, 0, 0});
  WatchCard();
}

void SCR_EraseProgress::Update() {
  WatchCard();
  if (SCR_ScratchCard* card = Card.Get()) NoteMode(*card);
}

// Runs from Start and every Update, so the early return keeps the existing connection until Card
// names another object.
void SCR_EraseProgress::WatchCard() {
  if (watched == Card) return;
  watched = Card;
  if (SCR_ScratchCard* card = watched.Get())
    maskChanged = card->OnMaskChanged.Connect(this, &SCR_EraseProgress::OnCardMaskChanged);
  else
    maskChanged.Reset();
}

void SCR_EraseProgress::NoteMode(const SCR_ScratchCard& card) {
  if (card.Mode() == scratchMode) return;
  scratchMode = card.Mode();
  isCompleted = false;
}

void SCR_EraseProgress::OnCardMaskChanged() {
  SCR_ScratchCard* card = Card.Get();
  if (!card || card != watched.Get() || !IsActiveAndEnabled()) return;
  // Noted before the completion test, so the first mask change after a switch from Erase to
  // Restore is measured instead of being skipped as complete.
  NoteMode(*card);
  if (card->HasPainter() && !isCompleted) UpdateProgress();
}

void SCR_EraseProgress::UpdateProgress() {
  SCR_ScratchCard* card = Card.Get();
  if (!card || !drawList || !card->Progress) return;
  // Maps the quad's 0..1 square onto the whole target, so its single pixel is fully covered.
  static const Matrix4x4 unitSquare = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  drawList->Clear();
  drawList->SetViewProjectionMatrices(Matrix4x4::Identity(), unitSquare);
  drawList->SetRenderTarget(targetHandle);
  drawList->ClearRenderTarget(false, true, Color::Clear());
  drawList->DrawMesh(mesh, Matrix4x4::Identity(), card->Progress);
  drawList->Execute();
  ReadResult();
}

void SCR_EraseProgress::ReadResult() {
  if (isCompleted) return;
  // ReadPixels copies from the active target, so the active one is swapped and then put back for
  // whoever was drawing.
  std::shared_ptr<RenderTarget> previous = RenderTarget::Active();
  RenderTarget::Active(percentTarget);
  if (!readBack)
    readBack = std::make_shared<Texture>(percentTarget->Width(), percentTarget->Height(), true);
  readBack->ReadPixels(Rect(0, 0, static_cast<float>(percentTarget->Width()),
                            static_cast<float>(percentTarget->Height())),
                       0, 0);
  readBack->Apply();
  RenderTarget::Active(previous);
  currentProgress = readBack->GetPixel(0, 0).r;

  if (OnProgress.Empty()) return;  // no progress subscriber: no completion either
  OnProgress.Invoke(currentProgress);
  SCR_ScratchCard* card = Card.Get();
  if (!card) return;
  // The share moves in steps of 1/255, so 254/255 (about 0.996) leaves Erase unfinished and
  // 255/255 ends it.
  const bool done =
      (card->Mode() == SCR_ScratchCard::ScratchMode::Erase && currentProgress == 1.0f) ||
      (card->Mode() == SCR_ScratchCard::ScratchMode::Restore && currentProgress == 0.0f);
  if (done) {
    OnCompleted.Invoke(currentProgress);
    isCompleted = true;
  }
}

// Runs from both OnDestroy and the destructor; the null checks and resets make the second run do
// nothing.
void SCR_EraseProgress::ReleaseResources() {
  if (percentTarget && percentTarget->IsCreated()) percentTarget->Release();
  percentTarget.reset();
  targetHandle.reset();
  mesh.reset();
  if (drawList) drawList->Release();
  drawList.reset();
}

void SCR_EraseProgress::OnDestroy() {
  maskChanged.Reset();
  watched = nullptr;
  ReleaseResources();
}

void SCR_EraseProgress::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("Card", Card);
}
