#pragma once
// The notice that progress can't be saved right now, on every scene, while the settings store
// (or the page's storage, in a browser) cannot keep what the player does: a strip over the top
// of the picture's board that says why, folded after a few seconds into a small "Not saving"
// tag under the top bar, so it stays in view without covering the game. A new reason shows the
// strip again; it all goes once saving works again. It takes no presses: everything under it
// stays usable.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/text.h"

/// The notice's first line.
inline constexpr const char* kSaveNoticeTitle =
    platform::TrLater("Progress can't be saved right now");
/// The folded notice.
inline constexpr const char* kSaveNoticeTag = platform::TrLater("Not saving");
/// How long the whole strip stays before it folds into the tag, in unscaled seconds.
inline constexpr float kSaveNoticeSeconds = 6.0f;
/// The notice canvas's sorting order: above the screens, below the advertisements' overlay.
inline constexpr int kSaveNoticeSortingOrder = 29000;

/// Why progress is not kept now, as the notice says it, or empty: the page's storage first (a
/// browser tab that lost the profile to another tab, storage refused or full), then the store.
[[nodiscard]] std::string CurrentSaveProblem();

/// Mirrors CurrentSaveProblem onto its strip each frame. Made by BuildSaveNotice.
class SaveNoticeView : public platform::Behaviour {
 public:
  /// The strip; inactive while progress is saved, and once folded.
  platform::Ref<platform::GameObject> strip;
  /// The folded notice; active while there is a problem and the strip has folded.
  platform::Ref<platform::GameObject> tag;
  /// The line under the title: why.
  platform::Ref<platform::Text> detail;

  void LateUpdate() override;
  void Visit(platform::FieldVisitor& v) override;
  /// Mirrors the problem now without letting time pass (tests, and the first frame).
  void Refresh();

 private:
  std::string shown_;
  float shownFor_ = 0;  // unscaled seconds the strip has been up for this problem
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
