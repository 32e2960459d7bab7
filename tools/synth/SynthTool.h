#pragma once
// The synthesiser's command line, as a function so tests can run it:
//   rg_synth --recipe FILE --out DIR [--only NAME] [--stamp FILE] [--quiet]
//       renders every sound of the recipe to DIR/<name>.wav (44.1 kHz, 16 bit)
//       and prints a table of length, peak and loudness;
//   rg_synth --measure FILE.wav ...
//       prints the length and peak of existing WAV files.
// Returns the process exit code: 0 done, 1 a recipe or file fault, 2 usage.
#include <ostream>
#include <string>
#include <vector>

namespace rg::synth {

int RunSynthTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rg::synth
