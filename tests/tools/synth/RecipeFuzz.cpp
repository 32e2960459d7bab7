// Fuzz target for the sound-recipe parser: any bytes give a recipe or a
// RecipeError; every other exception escapes and is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/synth/Recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rg::synth::ParseRecipe(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const rg::synth::RecipeError&) {
    }
    return 0;
}
