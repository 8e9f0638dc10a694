// The host-side classes the game calls into. The phone's host activity owns the device services,
// the ad networks and the sponsor methods; the cross-promotion SDK has its own bridge class.
#pragma once

inline constexpr const char* kHostActivityClass = "org/wardrobeduel/game/AppActivity";
inline constexpr const char* kCrosslynBridgeClass = "org/wardrobeduel/crosslyn/CrosslynBridge";
