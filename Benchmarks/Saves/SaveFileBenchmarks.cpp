// Cost of the save files of the multi-save services: a 500-key save turned
// into its text and back, one durable write of it (with and without the
// flushes to disk), and a fetch of 20 such saves.
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/StorageFileSystem.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Json/JsonSaveDataUtils.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

using namespace Ostrel;

constexpr int kKeys = 500;

// 500 keys spread over the seven types, as a player's progress would be.
std::shared_ptr<DictionarySave> SaveOf500Keys(const std::string& name) {
    // The user id must match the one given to FetchSaves and to the save that is deserialized
    // into; the name is what tells several saves of this user apart.
    auto save = std::make_shared<DictionarySave>("DummyUserId", name);
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "osl.benchmark.key" + std::to_string(i);
        // The remainder picks the type. As 500 = 7 * 71 + 3, bool, int and long get 72 keys each
        // and the other four types 71 each.
        switch (i % 7) {
        case 0:
            // Only multiples of 7 arrive here, and they alternate between even and odd: key 0 is
            // true, key 7 false, key 14 true.
            save->SetBool(key, i % 2 == 0);
            break;
        case 1:
            save->SetInt(key, i * 7919);
            break;
        case 2:
            // Widening comes before the multiplication because the product outgrows 32 bits: key
            // 499 holds 499,000,003,493.
            save->SetLong(key, static_cast<std::int64_t>(i) * 1'000'000'007LL);
            break;
        case 3:
            save->SetFloat(key, static_cast<float>(i) * 0.37F);
            break;
        case 4:
            save->SetDouble(key, static_cast<double>(i) / 3.0);
            break;
        case 5:
            save->SetString(key, "value of entry " + std::to_string(i));
            break;
        default:
            // The remainders keep each part in range, and a day of at most 28 exists in every
            // month. Key 13, for example, gets month 2, day 14, 13:13.
            save->SetDate(key,
                          DateTimeOffset::FromParts(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0, 60));
            break;
        }
    }
    return save;
}

// Owns a uniquely named folder for the length of a scope and deletes it with its content at the
// end. If the folder can't be made, the path stays empty, which is how a caller can tell. Declare
// it before whatever uses the folder, so that it is destroyed last.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::filesystem::path& root = std::filesystem::temp_directory_path()) {
        std::string pattern = (root / "ostrel-saves-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer, and the pattern holds the real path only after success.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal through that code instead of
        // throwing a filesystem error out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The random source and the log come from the caller, which declares them before the provider so
// that they outlive it.
std::unique_ptr<FileStorageProvider> Provider(const std::filesystem::path& folder, bool syncToDisk,
                                              engine::Random& random, engine::Log& log) {
    return std::make_unique<FileStorageProvider>(
        FileStorageProvider::Options{
            std::make_shared<engine::PosixStorageFileSystem>(), folder, {}, syncToDisk},
        random, log);
}

void BM_SerializeOf500Keys(benchmark::State& state) {
    const auto save = SaveOf500Keys("1");
    // Holds the size from the last pass; the save does not change between passes, so one value
    // describes the run.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = JsonSaveDataUtils::Serialize(*save);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeOf500Keys)->Unit(benchmark::kMicrosecond);

void BM_DeserializeOf500Keys(benchmark::State& state) {
    const std::string text = JsonSaveDataUtils::Serialize(*SaveOf500Keys("1"));
    for (auto _ : state) {
        // A new save for each pass makes the parser fill an empty one every time; building and
        // destroying it is therefore part of the measured time.
        DictionarySave save("DummyUserId", "1");
        JsonSaveDataUtils::Deserialize(save, text);
        benchmark::DoNotOptimize(save);
    }
}
BENCHMARK(BM_DeserializeOf500Keys)->Unit(benchmark::kMicrosecond);

// Shared body of the three write benchmarks, which differ only in the flush flag and in the root
// under which the folder is made. A root where no folder can be created ends the run with an error
// before any pass is timed.
void DurableWriteOf500Keys(benchmark::State& state, bool syncToDisk, const std::filesystem::path& root) {
    TemporaryFolder folder(root);
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Random random(1);
    engine::Log log;
    auto provider = Provider(folder.path(), syncToDisk, random, log);
    const auto save = SaveOf500Keys("1");
    int changes = 0;
    for (auto _ : state) {
        // Key 1 is already an int in the save (1 % 7 = 1), so this overwrites it and the save
        // stays at 500 keys, while the counter gives every write different content.
        save->SetInt("osl.benchmark.key1", ++changes);
        provider->Save(save);
    }
}
// On the temporary folder's disk. Replacing a file by a rename makes ext4
// start writing the new file's blocks back, which can block the rename for
// milliseconds on a busy disk even without a flush of ours.
void BM_DurableWriteOf500Keys_NoDiskFlush(benchmark::State& state) {
    DurableWriteOf500Keys(state, false, std::filesystem::temp_directory_path());
}
void BM_DurableWriteOf500Keys_DiskFlush(benchmark::State& state) {
    DurableWriteOf500Keys(state, true, std::filesystem::temp_directory_path());
}
// In memory (tmpfs): the cost of the write itself, without a disk under it.
void BM_DurableWriteOf500Keys_NoDiskFlush_Tmpfs(benchmark::State& state) {
    DurableWriteOf500Keys(state, false, "/dev/shm");
}
BENCHMARK(BM_DurableWriteOf500Keys_NoDiskFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteOf500Keys_DiskFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteOf500Keys_NoDiskFlush_Tmpfs)->Unit(benchmark::kMicrosecond);

void BM_FetchOf20SavesOf500Keys(benchmark::State& state) {
    TemporaryFolder folder;
    engine::Random random(1);
    engine::Log log;
    {
        // The writer lives only in this block. The reader below is a separate provider, so it has
        // to find the saves in the folder and can't draw on anything the writer kept in its own
        // members.
        auto writer = Provider(folder.path(), false, random, log);
        for (int i = 0; i < 20; ++i) {
            // Names run from 2024-1-1 to 2024-1-20, one per save, so that none replaces another.
            writer->Save(SaveOf500Keys("2024-1-" + std::to_string(i + 1)));
        }
    }
    auto reader = Provider(folder.path(), false, random, log);
    for (auto _ : state) {
        auto saves = reader->FetchSaves("DummyUserId");
        // Guards against timing a fetch that found too little or too much. SkipWithError does not
        // leave the loop by itself, hence the break.
        if (saves.size() != 20) {
            state.SkipWithError("the fetch did not find the 20 saves");
            break;
        }
        benchmark::DoNotOptimize(saves);
    }
}
BENCHMARK(BM_FetchOf20SavesOf500Keys)->Unit(benchmark::kMillisecond);

} // namespace
