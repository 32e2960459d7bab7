// Replays the fuzzer's seed corpus as an ordinary test: every input loads or
// fails cleanly, and nothing of it stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/assets/PrefabFuzzTarget.h"

namespace rg::test {
namespace {

TEST(PrefabFuzzCorpus, EverySeedLoadsOrFailsCleanly) {
    const std::filesystem::path dir = RG_FUZZ_CORPUS_DIR;
    size_t seeds = 0;
    log::Capture quiet;  // the broken seeds log their errors
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(RunPrefabInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0u);
        ++seeds;
    }
    EXPECT_GT(seeds, 0u) << "no seeds in " << dir;
}

}  // namespace
}  // namespace rg::test
