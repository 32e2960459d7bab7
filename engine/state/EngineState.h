#pragma once
// The engine's process-wide state. Each area keeps what outlives an Engine
// in one named state struct in its own .cpp (Resources' roots and cache,
// the preferences store, the screen and input, ...) and offers a call that
// puts it back; ResetEngineState makes all of those calls, so a test (or a
// second run in one process) starts from what a fresh process has.
//
// Left alone: what the program registers once at start-up (component types,
// loaders, UI actions, animated properties), id counters that must never
// repeat, and tables built from constants.
namespace rg {

// Call with no Engine alive: closes the preferences store, forgets every
// cached asset (with the content's bold Chinese font and the particle
// materials made from content textures) and returns to the default content
// roots, the built-in layer names, a fresh screen and input stream, the
// system date, and decoding of pictures and clips at load.
void ResetEngineState();

}  // namespace rg
