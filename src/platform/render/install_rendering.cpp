#include "platform/render/install_rendering.h"

#include "platform/app/frame_profile.h"

#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sdl_window_shell.h"

namespace platform {

void InstallRendering(App& app) {
  Engine& engine = app.GetEngine();
  RegisterRenderTypes(ComponentRegistry::Global());
  RegisterRenderAssetLoaders(engine.Assets());
  if (FrameRenderer::Of(engine) == nullptr)
    engine.AddSystem(std::make_unique<FrameRenderer>(engine));
  app.SetScreenshotWriter([&engine](const std::string& path, std::string& error) {
    FrameRenderer* renderer = FrameRenderer::Of(engine);
    if (renderer == nullptr) {
      error = "no frame renderer in the engine";
      return false;
    }
    return renderer->SaveScreenshot(path, error);
  });
  if (FrameProfile* profile = app.Profile())
    profile->CountRedrawnPixels([&engine]() -> int64_t {
      const FrameRenderer* renderer = FrameRenderer::Of(engine);
      if (renderer == nullptr || renderer->LastFrameIdle() || !renderer->BackBuffer()) return 0;
      return int64_t{renderer->BackBuffer()->Width()} * renderer->BackBuffer()->Height();
    });
  if (app.Options().headless) return;
  // Without a display SDL would fall back to its offscreen driver: a window nobody sees, and
  // a run that never ends.
  if (std::string reason = SdlWindowShell::NoDisplayReason(); !reason.empty()) {
    app.FallBackToHeadless(reason);
    return;
  }
  std::string error;
  auto window = SdlWindowShell::Open(
      "Rubout", engine.ScreenData().width, engine.ScreenData().height,
      [&engine]() -> std::shared_ptr<RenderTarget> {
        FrameRenderer* renderer = FrameRenderer::Of(engine);
        return renderer ? renderer->BackBuffer() : nullptr;
      },
      error);
  if (!window) {
    app.FallBackToHeadless("No window (" + error + ")");
    return;
  }
  // The frame is drawn at the window's pixels: the engine's screen follows them, and the frame
  // renderer sizes the next frame to it.
  window->CapFrame(app.Options().maxFrameWidth, app.Options().maxFrameHeight);
  window->OnFrameSize([&engine](const FrameFit& fit) {
    engine.ScreenData().width = fit.frameWidth;
    engine.ScreenData().height = fit.frameHeight;
    engine.ScreenData().safeInsets = fit.safeInsets;
  });
  app.SetWindow(std::move(window));
}

}  // namespace platform
