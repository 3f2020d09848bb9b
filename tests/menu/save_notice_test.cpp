// The notice that progress can't be saved right now.
#include "menu/save_notice.h"

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "platform/services/memory_settings_store.h"

namespace {

// A store on a disk that fills up and empties again: while full every write fails and says so.
class FillingStore : public platform::MemorySettingsStore {
 public:
  // Switched by the tests in mid-run to make the following writes fail or succeed.
  bool full = false;
  bool SetInt(std::string_view key, int value) override {
    // The outcome is noted on every write, so a failure brings its reason and the next success
    // withdraws it.
    NoteWrite(!full, "The disk is full.");
    // While full, the base store is not called, so the old value stays in it.
    return !full && MemorySettingsStore::SetInt(key, value);
  }
  bool Apply(const platform::SettingsChanges& changes) override {
    NoteWrite(!full, "The disk is full.");
    // A batch is refused as a whole and none of its changes are kept.
    return !full && MemorySettingsStore::Apply(changes);
  }
};

class SaveNotice : public ::testing::Test {
 protected:
  // The screen has already installed its services and loaded a profile. This installs a copy of
  // that set with the filling store in it, then loads the profile again so that it writes to this
  // store. The frame before View() lets the notice build its objects.
  SaveNotice() {
    set.settings = store;
    installed = std::make_unique<ScopedGameServices>(set);
    SCR_PlayerProfile::LoadProfile(SCR_EraserInfo{}, true);
    InstallSaveNotice(screen.world.engine);
    screen.world.Step();
    view = screen.world.engine.GetSystem<SaveNoticeSystem>()->View();
  }
  // The strip and its folded tag both count as the notice being shown.
  bool Shown() const { return view->strip->ActiveSelf() || view->tag->ActiveSelf(); }

  menu_test::MenuScreen screen;
  std::shared_ptr<FillingStore> store = std::make_shared<FillingStore>();
  GameServiceSet set = screen.set;
  std::unique_ptr<ScopedGameServices> installed;
  SaveNoticeView* view = nullptr;
};

TEST_F(SaveNotice, ShowsWhileWritesFailAndTheGamePlaysOnWithWhatItHas) {
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown());
  store->full = true;
  SCR_PlayerProfile::PlayerCoin(55);
  screen.world.Step();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(view->detail->GetText(), "The disk is full.");
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 55);  // play goes on with the balance in memory
  // Room again: the next write lands and the notice goes.
  store->full = false;
  SCR_PlayerProfile::PlayerCoin(60);
  screen.world.Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(store->GetInt("Coin"), 60);
}

TEST_F(SaveNotice, AStoreThatCannotKeepAnythingSaysSoFromTheStartAndTakesNoPresses) {
  set.settings = std::make_shared<platform::MemorySettingsStore>("The save folder is read-only.");
  // Takes over from the fixture's services until the test ends. No write is made here: the store
  // gives its reason from the moment it is created.
  ScopedGameServices readOnly(set);
  screen.world.Step();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(view->detail->GetText(), "The save folder is read-only.");
  // Includes inactive graphics, so the folded tag is checked along with the strip, and presses
  // pass through to the game beneath.
  for (auto* graphic : view->gameObject().GetComponentsInChildren<platform::Graphic>(true))
    EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject().Name();
}

TEST_F(SaveNotice, FoldsIntoATagAfterAWhileAndUnfoldsForANewReason) {
  store->full = true;
  SCR_PlayerProfile::PlayerCoin(55);
  // The time limit as frames at 60 a second, plus two so that the fold has surely happened.
  const int frames = static_cast<int>(kSaveNoticeSeconds * 60) + 2;
  for (int frame = 0; frame < frames; ++frame)
    screen.world.Step();
  EXPECT_FALSE(view->strip->ActiveSelf());
  EXPECT_TRUE(view->tag->ActiveSelf());
  // Another reason: the whole strip again, with it.
  set.settings = std::make_shared<platform::MemorySettingsStore>("The save folder is read-only.");
  // The new store brings a different reason, which unfolds the strip although the notice was
  // already showing as a tag.
  ScopedGameServices readOnly(set);
  screen.world.Step();
  EXPECT_TRUE(view->strip->ActiveSelf());
  EXPECT_FALSE(view->tag->ActiveSelf());
  EXPECT_EQ(view->detail->GetText(), "The save folder is read-only.");
}

}  // namespace
