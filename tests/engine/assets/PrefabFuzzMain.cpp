// libFuzzer entry for the template loader (built with clang only).
#include <cstdlib>

#include "tests/engine/assets/PrefabFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (rg::test::RunPrefabInput(data, size) != 0) std::abort();  // something was left behind
    return 0;
}
