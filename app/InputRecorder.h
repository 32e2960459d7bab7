#pragma once
// --record FILE: writes what the player did in the --input format, so that
//   rearguard --input FILE
// replays the run exactly: first a
// line with the options that shape the run,
//   {"options": {"seed": 1, "level": 3, "levels": 2, "screen": "540x960", ...}}
// then every pointer event of every frame with its frame number, the time
// step of every frame that did not take the fixed headless step (a
// window's frames follow the clock), and last a line with the number of
// frames run ({"options": {"frames": N}}). Keys and typed text are not
// recorded. A replay starts from a fresh data folder, as a recorded run
// from a fresh data folder did.
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/platform/Input.h"

namespace rg::app {

class InputRecorder {
  public:
    // False (with the reason in `error`) when the file cannot be written.
    bool Open(const std::string& path, const Options& options, std::string* error);
    // The pointer events of `frame`, once every source has pushed them.
    void Capture(int frame, const std::vector<PointerEvent>& events);
    // The time step `frame` is ticked with.
    void CaptureStep(int frame, float step);
    // Writes the closing line with the number of frames that ran.
    void Close(int frames);

  private:
    std::ofstream out_;
};

// Fills the options the command line left at their defaults with the ones
// recorded in the --input file (seed, level, levels, frames, screen, lang,
// services, dev, unattended, safe_area); what the command line gives wins.
// False when the safe area then leaves no room on the screen.
bool ApplyRecordedOptions(Options& options, std::string* error);

}  // namespace rg::app
