// Builds the game's sound effects and music from the recipe file.
#include <iostream>
#include <string>
#include <vector>

#include "tools/synth/SynthTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rg::synth::RunSynthTool(args, std::cout, std::cerr);
}
