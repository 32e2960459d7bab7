#pragma once
// What the game asks of the web page it runs in (browser build only). The
// page's own side lives in web/shell.html and web/page.js.
#include <string>

namespace rg::web {

// Gives the browser its turn after a frame: returns at its next animation
// frame (or after a short timeout while the tab is hidden), so the page
// draws, handles input and runs the audio between frames.
void WaitForNextFrame();

// Writes the data folder's changes to IndexedDB and returns once they are
// stored (true) or the browser refused (false; a warning is logged then).
bool PersistDataFolder();

// Opens an address in a new tab.
bool OpenUrl(const std::string& url);
// Shares a text through the Web Share API; without it, copies the text to the
// clipboard. Returns false when the browser offers neither (or refused).
// `copied` tells which one happened.
bool ShareText(const std::string& text, bool* copied);
// Vibrates for `ms` milliseconds where the browser can.
void Vibrate(int ms);

// The page's safe area (notch, rounded corners, gesture bar) in canvas
// pixels: left, bottom, right, top.
void SafeAreaInsets(int insets[4]);

// The game's main returned with `exitCode`: the page offers a restart (or
// leaves, when the player's back gesture ended the game).
void GameEnded(int exitCode);

}  // namespace rg::web
