// The redirect flag survives scene changes; a later holder is destroyed at its creation.
#include "floor/redirect_manager.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using rubout_test::TestWorld;

namespace {

TEST(RedirectManager, ASecondOneIsDestroyedAndTheFirstKeepsItsFlag) {
  TestWorld world;
  auto withRedirect = [](platform::Engine& e, std::string&) {
    e.CreateObject("RedirectManager")->AddComponent<SCR_RedirectManager>();
    return true;
  };
  world.engine.RegisterScene("SCN_MainGame", withRedirect);
  world.engine.RegisterScene("SCN_MainMenu", withRedirect);
  ASSERT_TRUE(world.engine.LoadSceneNow("SCN_MainGame"));
  SCR_RedirectManager* first = SCR_RedirectManager::Instance();
  EXPECT_FALSE(first->GetRedirectShop());

  // The eraser picker's shop link: raise the flag, open the menu.
  first->SetRedirectToShop(true);
  world.engine.LoadScene("SCN_MainMenu");
  world.Step();
  EXPECT_EQ(SCR_RedirectManager::Instance(), first);
  EXPECT_TRUE(SCR_RedirectManager::Instance()->GetRedirectShop());
  world.Step();
  EXPECT_EQ(world.engine.FindObjectsOfType<SCR_RedirectManager>().size(), 1u)
      << "the menu's own holder went with its object";
  EXPECT_EQ(world.engine.Find("RedirectManager"), &first->gameObject());

  // The menu opens its shop and lowers the flag.
  SCR_RedirectManager::Instance()->SetRedirectToShop(false);
  world.engine.LoadScene("SCN_MainGame");
  world.Step(2);
  EXPECT_FALSE(SCR_RedirectManager::Instance()->GetRedirectShop());
  EXPECT_EQ(SCR_RedirectManager::Instance(), first);
}

}  // namespace
