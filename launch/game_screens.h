// The list of every screen of the game, the one place that knows them all.
#pragma once

// Registers every screen under its class name (launch/game_screens.cpp holds the list; a new
// screen adds its line there). The launch calls it; calling it again changes nothing.
void registerGameScreens();
