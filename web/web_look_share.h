// Looks leaving the browser and coming back. The page's "Save look" button, over the band's
// right end where the desktop window draws its own, asks for the picture of the look on the
// play or results screen: it is written into the page's file system for the page to hand to
// the phone's share sheet or to download. A look code in the address (`#look=CODE`) is worn
// on the next play screen, as the desktop's `--look` does.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace web {

// Where the picture of a saved look is written for the page to take.
inline constexpr const char* kLookFolder = "/looks";

// Keeps the look `code` names for the next play screen; a text that is no look code is said
// once on the console (with its reason) and left.
void wearLookFromPage(const std::string& code);

// The page's button: its place on the canvas in canvas pixels (origin top-left), given once
// the band above the game's picture is known.
void placeLookButton(engine::Rect canvasPixels);

}  // namespace web

extern "C" {
// 1 while the running screen shows a look to save (the play screen, the results screen).
int wardrobe_look_shown();
// Saves the look shown now: {"file","name","code"} (the picture's path in the page's file
// system, its dated name, the look's code), or {"error"} with what to tell the player.
const char* wardrobe_save_look();
// A look code from the page (the address changed while playing): worn on the next play screen.
void wardrobe_wear_look(const char* code);
// {"x","y","w","h"}: the button's place in canvas pixels.
const char* wardrobe_look_button();
}
