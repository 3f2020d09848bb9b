/*
 * Render() drives one frame: it sizes the back buffer, finds the camera, sorts hooks and
 * renderers, then draws masks, scene and hooks in that order. To save work, StillPrefix() turns
 * each leading sprite's draw inputs into words and compares them with the previous set. The
 * matching prefix can then come from kept_, a snapshot of the back buffer. If the whole scene and
 * the hooks are unchanged, the frame is left as it is. entries_ and hookOrder_ are working lists
 * rebuilt by each Render(), and an exception from one renderer or hook doesn't stop the others.
 */
#include "platform/render/frame_renderer.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/gpu/graphics.h"
#include "platform/render/render_shaders.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

namespace {

void LogDrawFailure(const Renderer& renderer, const char* what) {
  Debug::LogError("Exception in FrameRenderer drawing " + renderer.TypeName() + " on '" +
                  renderer.gameObject().Name() + "': " + what);
}

// Makes target width × height; keeps the storage when the size is unchanged.
void Fit(std::shared_ptr<RenderTarget>& target, int width, int height) {
  // A wrong-sized target is replaced, not resized, so whoever still holds the old shared pointer
  // keeps a target of the old size.
  if (!target || target->Width() != width || target->Height() != height)
    target = std::make_shared<RenderTarget>(width, height);
  if (!target->IsCreated()) target->Create();
}

}  // namespace

namespace {
// Shared by every FrameRenderer in the process; StillPrefix() and DrawHooks() both read it.
bool keepStillLayers = true;

// The words a sprite's draw reads, or false for a renderer whose draw is not known from them.
bool AppendSpriteState(std::vector<uint64_t>& words, const Renderer& renderer) {
  // Drawing nothing stays the same until it draws something (its words then differ in length).
  if (renderer.DrawsNothing()) {
    words.push_back(reinterpret_cast<uintptr_t>(&renderer));
    return true;
  }
  const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer);
  // A masked sprite also depends on the stencil, which these words don't describe. Both refusals
  // come before anything is pushed, so a false result never leaves a partial record in words.
  if (sprite == nullptr || sprite->MaskInteraction() != SpriteMaskInteraction::None) return false;
  const std::shared_ptr<Sprite> picture = sprite->GetSprite();
  if (!picture || !picture->GetTexture()) return false;
  const Texture& texture = *picture->GetTexture();
  words.push_back(reinterpret_cast<uintptr_t>(sprite));
  words.push_back(texture.Id());
  words.push_back(texture.Version());
  words.push_back(static_cast<uint64_t>(texture.Filter()) << 8 |
                  static_cast<uint64_t>(texture.Wrap()));
  const Rect uv = picture->UvRect();
  const Bounds b = picture->LocalBounds();
  const Color c = sprite->GetColor();
  const float f[] = {uv.x,      uv.y,      uv.width, uv.height, b.Min().x, b.Min().y,
                     b.Max().x, b.Max().y, c.r,      c.g,       c.b,       c.a};
  AppendFloatBits(words, f, std::size(f));
  // Flip X is bit 0 and flip Y bit 1, so a sprite flipped both ways gives 3.
  words.push_back(uint64_t{sprite->FlipX()} | uint64_t{sprite->FlipY()} << 1);
  const Matrix4x4 m = sprite->transform().LocalToWorldMatrix();
  AppendFloatBits(words, &m.m[0][0], 16);
  sprite->SharedMaterial()->AppendState(words);
  return true;
}
}  // namespace

void FrameRenderer::KeepStillLayers(bool on) {
  keepStillLayers = on;
}

FrameRenderer::FrameRenderer(Engine& engine) : engine_(engine) {
  RegisterRenderShaders();
}

void FrameRenderer::AddHook(std::shared_ptr<RenderHook> hook) {
  if (!hook) return;
  for (const HookEntry& e : hooks_)
    if (e.hook == hook) return;
  // The sequence number is never reused, so a hook removed and added again goes behind the others
  // of equal HookOrder().
  hooks_.push_back({std::move(hook), hookSequence_++});
}

void FrameRenderer::RemoveHook(const RenderHook* hook) {
  std::erase_if(hooks_, [hook](const HookEntry& e) { return e.hook.get() == hook; });
}

bool FrameRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
  if (!backBuffer_ || frameCount_ == 0) {
    error = "no frame has been rendered yet";
    return false;
  }
  if (!backBuffer_->SaveToPng(path)) {
    error = "cannot write the PNG file '" + path + "'";
    return false;
  }
  return true;
}

Camera* FrameRenderer::MainCamera() {
  // Camera::Main() searches every object; the camera found stays main while it qualifies.
  Camera* cached = mainCamera_.Get();
  if (cached != nullptr && cached->IsActiveAndEnabled() && cached->CompareTag("MainCamera"))
    return cached;
  // When no camera is found the reference stays null, so the full search repeats on each call
  // until one turns up.
  mainCamera_ = Camera::Main();
  return mainCamera_.Get();
}

void FrameRenderer::Render() {
  const ScreenState& screen = engine_.ScreenData();
  // A screen size of zero or less still yields a target of at least 1 × 1.
  const int width = std::max(1, screen.width), height = std::max(1, screen.height);
  Fit(backBuffer_, width, height);
  ++frameCount_;
  idle_ = false;

  Camera* camera = MainCamera();
  SortHooks();
  // Hooks count as changed until HooksUnchanged() says otherwise; on frames where it isn't called,
  // these values stay false.
  hookUnchanged_.assign(hookOrder_.size(), false);
  bool sceneStill = false;
  if (camera == nullptr) Graphics::ClearRenderTarget(*backBuffer_, Color::Black());
  if (camera != nullptr) {
    bool anyMask = false;
    detail::ForEachEnabledRenderer([&](Renderer& r) { anyMask = anyMask || r.IsMask(); });
    if (anyMask) {
      Fit(maskStencil_, width, height);
      Graphics::ClearRenderTarget(*maskStencil_, Color::Clear());
    }
    RenderContext context(*backBuffer_, *camera, anyMask ? maskStencil_ : nullptr);
    // Sorting has to come first, because FirstCoversTarget() looks at the front entry.
    SortScene(context);
    // A background that replaces every pixel makes the clear redundant (a full frame's writes).
    const bool clear = !FirstCoversTarget(context);
    size_t from = 0;
    keptLayers_ = 0;
    if (anyMask) {
      keptCount_ = 0;  // (masked sprites read the stencil: nothing is kept)
      if (clear) Graphics::ClearRenderTarget(*backBuffer_, camera->backgroundColor);
      context.RetargetTo(*maskStencil_);
      DrawMasks(context);
      // Without switching back, the scene would be drawn into the stencil.
      context.RetargetTo(*backBuffer_);
    } else {
      const size_t still = StillPrefix(context, clear);
      // frameStill_ is needed as well as the count: with an empty scene the count is 0 whether or
      // not the camera or background changed.
      sceneStill = frameStill_ && still == entries_.size();
      // Nothing moved: the scene is last frame's, the back buffer still holds the last frame
      // untouched, and the hooks would draw the same. The frame stays as it is.
      if (sceneStill && HooksUnchanged(camera) && backBuffer_->Version() == finishedVersion_) {
        entries_.clear();
        keptLayers_ = static_cast<int>(keptCount_);
        idle_ = true;
        return;
      }
      // The copy is usable only if all the layers in it are still. With 5 kept and 8 still, the
      // copy supplies 0 to 4, layers 5 to 7 are drawn, and a new copy of 8 is taken. With 5 kept
      // and 3 still, the copy is dropped, layers 0 to 2 are drawn afresh and a copy of 3 is taken.
      if (keptCount_ > 0 && keptCount_ <= still) {
        std::copy(kept_->Data(), kept_->Data() + static_cast<size_t>(width) * height,
                  backBuffer_->Data());
        backBuffer_->Touch();
        from = keptCount_;
        keptLayers_ = static_cast<int>(keptCount_);
      } else {
        keptCount_ = 0;
        if (clear) Graphics::ClearRenderTarget(*backBuffer_, camera->backgroundColor);
      }
      if (still > from) {
        // More layers stand still than are kept: draw them and keep the frame after them.
        DrawScene(context, from, still);
        Fit(kept_, width, height);
        // The copy must be taken here, after the still layers and before any moving one, or moving
        // sprites would be baked into it.
        std::copy(backBuffer_->Data(), backBuffer_->Data() + static_cast<size_t>(width) * height,
                  kept_->Data());
        kept_->Touch();
        keptCount_ = still;
        from = still;
      }
    }
    DrawScene(context, from, entries_.size());
    // The entries hold raw renderer pointers that must not outlive this call; clearing keeps the
    // vector's capacity for the next frame.
    entries_.clear();
  }
  DrawHooks(camera, sceneStill);
  // Taken after the hooks have drawn, so their own writes aren't mistaken for outside changes next
  // time.
  finishedVersion_ = backBuffer_->Version();
}

bool FrameRenderer::HooksUnchanged(Camera* camera) {
  FrameContext frame{*backBuffer_, backBuffer_->Width(), backBuffer_->Height(), camera,
                     &engine_,     frameCount_};
  bool unchanged = true;
  // Every hook prepares (each compares with its own last frame), even past the first change.
  for (size_t i = 0; i < hookOrder_.size(); ++i) {
    try {
      // If Prepare() throws, the slot keeps the false that Render() assigned, so the hook counts
      // as changed and the frame is drawn.
      hookUnchanged_[i] = hookOrder_[i].hook->Prepare(frame);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Exception in a render hook: ") + ex.what());
    } catch (...) {
      Debug::LogError("Exception in a render hook: unknown exception");
    }
    unchanged = unchanged && hookUnchanged_[i];
  }
  return unchanged;
}

// Walks the enabled renderers directly instead of entries_, since SortScene() leaves masks out.
void FrameRenderer::DrawMasks(RenderContext& context) {
  detail::ForEachEnabledRenderer([&](Renderer& r) {
    if (!r.IsMask()) return;
    try {
      r.Draw(context);
    } catch (const std::exception& e) {
      LogDrawFailure(r, e.what());
    } catch (...) {
      LogDrawFailure(r, "unknown exception");
    }
  });
}

void FrameRenderer::SortScene(const RenderContext& context) {
  const bool perspective = !context.ViewCamera().orthographic;
  const Vector3 eye = context.CameraPosition();
  entries_.clear();
  detail::ForEachEnabledRenderer([&](Renderer& r) {
    if (r.IsMask() || !r.IsActiveAndEnabled()) return;
    // An orthographic camera gives every entry distance 0, so ties in layer and order fall
    // straight through to the sequence.
    float distance = perspective ? (r.WorldBounds().center - eye).Magnitude() : 0.0f;
    entries_.push_back({&r, r.SortingLayer(), r.SortingOrder(), distance, r.RenderSequence()});
  });
  // Layer outranks order: layer 0, order 5 is drawn before layer 1, order 0. Within the same layer
  // and order the farther one goes first, so distance 9 precedes 4 and nearer things paint over
  // it. std::sort is not stable, hence the final comparison by sequence.
  std::sort(entries_.begin(), entries_.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
}

// Errs towards false, which costs only a redundant clear; a wrong true would leave old pixels
// showing around or through the sprite.
bool FrameRenderer::FirstCoversTarget(const RenderContext& context) const {
  if (entries_.empty() || !context.ViewCamera().orthographic) return false;
  const auto* sprite = dynamic_cast<const SpriteRenderer*>(entries_.front().renderer);
  if (sprite == nullptr || sprite->MaskInteraction() != SpriteMaskInteraction::None ||
      sprite->GetColor().a < 1)
    return false;
  const std::shared_ptr<Sprite> picture = sprite->GetSprite();
  if (!picture || !picture->GetTexture() || !picture->GetTexture()->IsOpaque()) return false;
  // Through the plain sprite shader, untinted in alpha: every covered pixel is replaced.
  const std::shared_ptr<Material> material = sprite->SharedMaterial();
  if (!material || !material->GetShader() ||
      material->GetShader()->Name() != std::string_view(ShaderNames::Sprite) ||
      material->GetColor("_Color").a < 1)
    return false;
  // Its quad on screen, axis-aligned and reaching past every edge of the target.
  const Bounds b = sprite->LocalBounds();
  const Matrix4x4 m = context.ViewProjection() * sprite->transform().LocalToWorldMatrix();
  const RenderTarget& target = context.Target();
  float xs[4], ys[4];
  const Vector3 corners[4] = {{b.Min().x, b.Min().y, 0},
                              {b.Min().x, b.Max().y, 0},
                              {b.Max().x, b.Max().y, 0},
                              {b.Max().x, b.Min().y, 0}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = m.MultiplyPoint(corners[i]);
    // Maps -1..1 to pixels: on a target 800 wide, p.x = -1 gives 0, 0.5 gives 600 and 1 gives 800.
    xs[i] = (p.x + 1) * 0.5f * static_cast<float>(target.Width());
    ys[i] = (p.y + 1) * 0.5f * static_cast<float>(target.Height());
  }
  // The first case is an upright, mirrored or half-turned quad, the second one turned by a
  // quarter. The comparisons are exact, so a slight tilt fails both and the target is cleared.
  const bool axisAligned = (xs[0] == xs[1] && xs[2] == xs[3] && ys[0] == ys[3] && ys[1] == ys[2]) ||
                           (ys[0] == ys[1] && ys[2] == ys[3] && xs[0] == xs[3] && xs[1] == xs[2]);
  // Every pixel centre inside (a quarter pixel to spare for rounding: a picture scaled to the
  // frame lands on its edges give or take a little).
  const float w = static_cast<float>(target.Width()), h = static_cast<float>(target.Height());
  // On a target 800 wide the quad must span at least 0.25 to 799.75, which takes in the outermost
  // pixel centres at 0.5 and 799.5.
  return axisAligned && *std::min_element(xs, xs + 4) <= 0.25f &&
         *std::max_element(xs, xs + 4) >= w - 0.25f && *std::min_element(ys, ys + 4) <= 0.25f &&
         *std::max_element(ys, ys + 4) >= h - 0.25f;
}

size_t FrameRenderer::StillPrefix(const RenderContext& context, bool cleared) {
  // Swapping before clearing makes the previous words the ones to compare with and reuses the
  // older vectors' storage.
  std::swap(words_, lastWords_);
  std::swap(wordEnds_, lastWordEnds_);
  words_.clear();
  wordEnds_.clear();
  frameStill_ = false;
  if (!keepStillLayers) return 0;
  // Frame-wide: the target, the camera, and what is under the first layer.
  const Color background = context.ViewCamera().backgroundColor;
  words_.push_back(reinterpret_cast<uintptr_t>(backBuffer_.get()));
  words_.push_back(uint64_t(static_cast<uint32_t>(backBuffer_->Width())) |
                   uint64_t(static_cast<uint32_t>(backBuffer_->Height())) << 32);
  AppendFloatBits(words_, &context.ViewProjection().m[0][0], 16);
  const float clear[] = {cleared ? 1.0f : 0.0f, background.r, background.g, background.b,
                         background.a};
  AppendFloatBits(words_, clear, std::size(clear));
  wordEnds_.push_back(words_.size());
  for (const DrawEntry& e : entries_) {
    // The first renderer that can't be described ends the prefix. Later sprites may be still, but
    // they lie above it and must be redrawn with it.
    if (!AppendSpriteState(words_, *e.renderer)) break;
    wordEnds_.push_back(words_.size());
  }
  // The leading entries whose words are last frame's (the frame-wide ones first).
  const size_t still = LeadingRecordsUnchanged(words_, wordEnds_, lastWords_, lastWordEnds_, 0);
  frameStill_ = still > 0;
  // With the frame-wide record and three sprites unchanged, still is 4 and the result is 3.
  return still == 0 ? 0 : still - 1;  // (the frame-wide words are not an entry)
}

// Draws the half-open range from..to, so consecutive calls sharing a bound neither skip nor repeat
// an entry.
void FrameRenderer::DrawScene(RenderContext& context, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const DrawEntry& e = entries_[i];
    try {
      e.renderer->Draw(context);
    } catch (const std::exception& ex) {
      LogDrawFailure(*e.renderer, ex.what());
    } catch (...) {
      LogDrawFailure(*e.renderer, "unknown exception");
    }
  }
}

void FrameRenderer::SortHooks() {
  // Working on a copy lets a hook add or remove hooks while drawing without disturbing the loop,
  // and the shared pointers keep a removed hook alive until the loop is over.
  hookOrder_ = hooks_;
  std::sort(hookOrder_.begin(), hookOrder_.end(), [](const HookEntry& a, const HookEntry& b) {
    int oa = a.hook->HookOrder(), ob = b.hook->HookOrder();
    return oa != ob ? oa < ob : a.sequence < b.sequence;
  });
}

void FrameRenderer::DrawHooks(Camera* camera, bool belowUnchanged) {
  if (hookOrder_.empty()) return;
  FrameContext frame{*backBuffer_, backBuffer_->Width(), backBuffer_->Height(), camera,
                     &engine_,     frameCount_};
  for (size_t i = 0; i < hookOrder_.size(); ++i) {
    const HookEntry& e = hookOrder_[i];
    // Each hook learns whether everything beneath it is unchanged. With a still scene and only the
    // second of three hooks changed, the values are true, true, false.
    frame.belowUnchanged = belowUnchanged && keepStillLayers;
    belowUnchanged = belowUnchanged && hookUnchanged_[i];
    try {
      e.hook->DrawFrame(frame);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Exception in a render hook: ") + ex.what());
    } catch (...) {
      Debug::LogError("Exception in a render hook: unknown exception");
    }
  }
  // Drop the copies so a hook removed during the frame is released now.
  for (HookEntry& e : hookOrder_)
    e.hook.reset();
}

}  // namespace platform
