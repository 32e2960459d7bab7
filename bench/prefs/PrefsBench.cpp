// Cost of one committed write (an fsync'ed WAL commit) and of one read from
// the in-memory copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace {

struct BenchDir {
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rg-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_PrefsWrite(benchmark::State& state) {
    BenchDir dir;
    auto store = rg::PrefsStore::Open(dir.path / rg::PrefsStore::kFileName);
    int value = 0;
    for (auto _ : state) {
        // A new value each time, so every call really commits.
        benchmark::DoNotOptimize(store->SetInt("Coins", ++value));
    }
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
    BenchDir dir;
    auto store = rg::PrefsStore::Open(dir.path / rg::PrefsStore::kFileName);
    for (int i = 0; i < 200; ++i) store->SetInt("Gun" + std::to_string(i) + "Level", i);
    const std::string key = "Gun137Level";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, -1));
}
BENCHMARK(BM_PrefsRead)->Unit(benchmark::kNanosecond);

}  // namespace
