// Cost of one flush of a 500-key device store (ints, floats and strings
// alike), with and without flushing the written file and folder to disk.
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/Internal/StoreFileFormat.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kKeys = 500;

void FillStore(engine::DeviceKeyValueStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "osl.benchmark.key" + std::to_string(i);
        // The remainder picks the type: 167 ints, 167 floats and 166 strings make up the 500 keys.
        switch (i % 3) {
        case 0:
            store.SetInt(key, i * 7919);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) * 0.37F);
            break;
        default:
            store.SetString(key, "value of entry " + std::to_string(i));
            break;
        }
    }
}

// Times a flush after a single changed key. The folder is made and the store filled before the
// loop, and the folder is removed afterwards even when a flush fails, because the error path
// breaks out of the loop instead of returning.
void FlushOf500Keys(benchmark::State& state, bool syncToDisk) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        // The store lives in an inner block so that it is destroyed before its folder is deleted
        // below.
        engine::DeviceKeyValueStore store(folder, {.syncToDisk = syncToDisk, .fileSystem = {}});
        FillStore(store);
        int changes = 0;
        for (auto _ : state) {
            // Key 0 is already an int (0 % 3 = 0), so the store keeps its 500 keys, and the
            // growing counter makes the value differ from the previous pass.
            store.SetInt("osl.benchmark.key0", ++changes); // one change makes the store dirty
            if (!store.Flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The in-memory part of a flush: encoding 500 entries with their checksum.
void BM_EncodeOf500Keys(benchmark::State& state) {
    engine::StoreEntries entries;
    for (int i = 0; i < kKeys; ++i) {
        // Unlike FillStore, this makes every entry an int, so its time does not cover encoding
        // floats or strings and is not an exact share of the flush times.
        entries.emplace("osl.benchmark.key" + std::to_string(i), engine::StoreValue(i * 7919));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::EncodeStoreFile(entries));
    }
}

void BM_FlushOf500Keys_WithDiskFlush(benchmark::State& state) {
    FlushOf500Keys(state, true);
}
void BM_FlushOf500Keys_WithoutDiskFlush(benchmark::State& state) {
    FlushOf500Keys(state, false);
}

} // namespace

BENCHMARK(BM_EncodeOf500Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushOf500Keys_WithDiskFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushOf500Keys_WithoutDiskFlush)->Unit(benchmark::kMicrosecond);
