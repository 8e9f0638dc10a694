// The banner fitting a screen keeps for its whole life (the matchmaking, play and results
// screens): GameApplication::GetBannerHeight on the screen at once and again every second.
#pragma once

namespace engine {
class Node;
}

void keepBannerFitted(engine::Node& screen);
