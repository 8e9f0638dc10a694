// Every screen the driver's `open CLASS` can make. Screens register here, explicitly, because
// a static library drops self-registering objects that nothing else refers to.
#include "launch/first_scene.h"
#include "app/screen_registry.h"
#include "launch/game_screens.h"
#include "play/play_area.h"

void registerGameScreens() {
  registerScreen<EntryLoadingPlaceholder>();
  registerScreen<PlayArea>();
}
