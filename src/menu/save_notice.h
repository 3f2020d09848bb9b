#pragma once
// The notice that progress can't be saved right now: a small strip under the top of the screen,
// on every scene, shown while the settings store (or the page's storage, in a browser) cannot
// keep what the player does. The game plays on; the strip says why, and goes once saving works
// again. It takes no presses: everything under it stays usable.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

/// The notice's first line.
inline constexpr const char* kSaveNoticeTitle = "Progress can't be saved right now";
/// The notice canvas's sorting order: above the screens, below the advertisements' overlay.
inline constexpr int kSaveNoticeSortingOrder = 29000;

/// Why progress is not kept now, as the notice says it, or empty: the page's storage first (a
/// browser tab that lost the profile to another tab, storage refused or full), then the store.
std::string CurrentSaveProblem();

/// Mirrors CurrentSaveProblem onto its strip each frame. Made by BuildSaveNotice.
class SaveNoticeView : public platform::Behaviour {
 public:
  /// The strip; inactive while progress is saved.
  platform::Ref<platform::GameObject> strip;
  /// The line under the title: why.
  platform::Ref<platform::Text> detail;

  void LateUpdate() override;
  void Visit(platform::FieldVisitor& v) override;
  /// Mirrors the problem now (tests, and the first frame).
  void Refresh();

 private:
  std::string shown_;
};

/// Builds the notice canvas with its view as a root kept through scene loads.
SaveNoticeView& BuildSaveNotice(platform::Engine& engine);

/// Keeps one notice in the engine, made before the first frame and again if destroyed.
class SaveNoticeSystem : public platform::EngineSystem {
 public:
  void BeforeFrame() override;
  /// The view, or null before the first frame.
  SaveNoticeView* View() const { return view_.Get(); }

 private:
  platform::Ref<SaveNoticeView> view_;
};

/// Registers the view's type and adds the system (once) to an engine with the interface
/// toolkit installed.
SaveNoticeSystem& InstallSaveNotice(platform::Engine& engine);
