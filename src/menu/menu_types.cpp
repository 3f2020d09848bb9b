/*
 * Ties menu component classes to name strings in the registry it is handed, each string spelled
 * exactly like its class.
 */
#include "menu/menu_types.h"

#include "menu/language_menu.h"
#include "menu/main_menu_manager.h"
#include "menu/player_erasers.h"
#include "menu/setting_menu.h"
#include "menu/shop.h"
#include "menu/sound_manager.h"
#include "menu/widgets.h"

// A string here is a key, so renaming a class must not change it unless the data that names the
// component changes too. SaveNoticeView is not in this list because InstallSaveNotice registers
// it.
void RegisterMenuTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_SoundManager>("SCR_SoundManager");
  registry.Register<SCR_PlayerErasers>("SCR_PlayerErasers");
  registry.Register<SCR_SelectEraser>("SCR_SelectEraser");
  registry.Register<SCR_SettingMenu>("SCR_SettingMenu");
  registry.Register<SCR_LanguageMenu>("SCR_LanguageMenu");
  registry.Register<SCR_ButtonSelectSprite>("SCR_ButtonSelectSprite");
  registry.Register<SCR_LoadingCircle>("SCR_LoadingCircle");
  registry.Register<SCR_InternetPopup>("SCR_InternetPopup");
  registry.Register<SCR_MainMenuManager>("SCR_MainMenuManager");
  registry.Register<SCR_LevelBtn>("SCR_LevelBtn");
  registry.Register<SCR_EraserShopItem>("SCR_EraserShopItem");
  registry.Register<SCR_BuyPopup>("SCR_BuyPopup");
  registry.Register<SCR_ShopMenu>("SCR_ShopMenu");
}
