#pragma once
#include "app/Options.h"

namespace rg::app {

// Runs the game as the options ask; returns the process exit code.
int Run(const Options& options);

}  // namespace rg::app
