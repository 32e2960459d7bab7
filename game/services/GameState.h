#pragma once
// The game's process-wide state, reset in one call. It lives with the
// services because their library is the top of the two that hold any
// (core and services); the battle, menu and screens keep theirs in their
// scene objects.
namespace rg::game {

// Call with no Engine alive: drops every singleton (the progress store, the
// message bus, the audio manager, the service wrappers), the native bridge
// and haptics, the toasts and the installed service backends; forgets the
// deployment values, the launch settings and the next scene to load; then
// resets the engine's state (ResetEngineState). A test calls it on both
// sides; the state a test means to keep across it (a preferences store) it
// takes out before and puts back after.
void ResetGameState();

}  // namespace rg::game
