// Every screen the driver's `open CLASS` can make. Screens register here, explicitly, because
// a static library drops self-registering objects that nothing else refers to.
#include "app/screen_registry.h"
#include "battle/battle_connecting.h"
#include "battle/winning_class.h"
#include "launch/first_scene.h"
#include "launch/game_screens.h"

void registerGameScreens() {
  registerScreen<EntryLoadingPlaceholder>();
  registerScreen<Battle_Connecting>();
  registerScreen<WinningClass>();
}
