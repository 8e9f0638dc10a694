// The ad glue's own process-wide values, listed in the engine's globals registry beside the
// game's globals so the driver shows them and a fresh process state resets them.
#pragma once

// Idempotent; the launch calls it right after registerGameGlobals().
void registerAdGlobals();
