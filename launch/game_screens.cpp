// Every screen the driver's `open CLASS` can make. Screens register here, explicitly, because
// a static library drops self-registering objects that nothing else refers to.
#include "launch/game_screens.h"

#include "ads/acc_loading_screen.h"
#include "ads/loading_screen.h"
#include "ads/loading_screen_portrait_tandrel.h"
#include "app/screen_registry.h"
#include "battle/battle_connecting.h"
#include "battle/winning_class.h"
#include "menus/exit_popup.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/splash_screen.h"
#include "menus/user_profile.h"
#include "play/play_area.h"

void registerGameScreens() {
  registerScreen<Acc_LodingScreen>();
  registerScreen<LodingScreen_PortraitTandrel>();
  registerScreen<LoadingScreen>();
  registerScreen<Battle_Connecting>();
  registerScreen<WinningClass>();
  registerScreen<MainScreen>();
  registerScreen<LevelScreen>();
  registerScreen<UserProfile>();
  registerScreen<SplashScreen>();
  registerScreen<PlayArea>();
  // Over the paused play screen, and on its own for the driver.
  registerOverlay(Exit_PopUp_Ad_View::kClassName, [] { return Exit_PopUp_Ad_View::create(); });
  registerScreen<ExitPopupScreen>();
}
