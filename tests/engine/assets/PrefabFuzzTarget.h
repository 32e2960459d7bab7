#pragma once
// One run of the template loader on arbitrary bytes: parse, check,
// instantiate, write back, free. Shared by the libFuzzer target and the
// replay of its seed corpus.
#include <cstddef>
#include <cstdint>

namespace rg::test {

// Returns how many objects were left behind (0 when the loader cleaned up).
// Any exception other than a content error escapes: that is a fault.
size_t RunPrefabInput(const uint8_t* data, size_t size);

}  // namespace rg::test
