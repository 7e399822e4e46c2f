// Costs of the framework services on their hot paths: a localized formatted
// text, reversing text elements, a silenced and a written logger line, one
// analytics line, and the application info's start on a full device store.
#include "Engine/Analytics/JsonLinesAnalyticsSdk.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationExtensions.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Logger/LoggerParameters.h"
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A fresh folder under the temporary folder, removed with its content.
class Folder {
public:
    // The path is set only once mkdtemp has replaced the X characters in the pattern with a real
    // name; on failure it stays empty.
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        // Errors go into the code and are dropped, so a failed removal does not throw a filesystem
        // error from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Adds up the length of the message text and keeps nothing else. The logger benchmarks read the
// sum either to prove that nothing was written or to work out the bytes per line.
class CountingSink final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override { bytes += record.message.size(); }
    std::size_t bytes = 0;
};

// The looked-up code sits last in a table of 201 entries, and its text has a placeholder for the
// number 12. The table is built and the service constructed before the loop, so only lookup and
// formatting are timed.
void BM_LocalizedFormattedText(benchmark::State& state) {
    Folder folder;
    engine::DeviceKeyValueStore store(folder.path(), {.syncToDisk = false});
    Ostrel::Common::LocalizationStorage table;
    for (int i = 0; i < 200; ++i) {
        Ostrel::Common::LocalizationElement element;
        element.code = "CODE_" + std::to_string(i);
        element.textEN_US = "Text {0}";
        table.localizations.push_back(element);
    }
    Ostrel::Common::LocalizationElement level;
    level.code = "LEVEL_NUM";
    level.textEN_US = "Level {0}";
    table.localizations.push_back(level);
    engine::Log log;
    Ostrel::Common::LocalizationService service(store, table, Ostrel::Common::Language::en_US,
                                                {Ostrel::Common::Language::en_US}, {}, log);
    for (auto _ : state)
        benchmark::DoNotOptimize(service.GetLocalizedTextFormatted("LEVEL_NUM", 12));
}
BENCHMARK(BM_LocalizedFormattedText);

void BM_ReverseThirtyTwoCharacters(benchmark::State& state) {
    // Letters, digits, two with combining accents and two outside the BMP.
    const std::string text = "Level 12 e\u0301a\u0301 \u00e9t\u00e9 \U0001F600\U0001F3C6 abcdefghijklm";
    for (auto _ : state)
        benchmark::DoNotOptimize(Ostrel::ReverseGraphemeClusters(text));
    // Counts user-visible elements, not bytes or code points: 32 here, since each letter with a
    // combining accent is one element and so is each emoji. The string has 34 code points.
    state.counters["elements"] = static_cast<double>(Ostrel::GraphemeClusters(text).size());
}
BENCHMARK(BM_ReverseThirtyTwoCharacters);

// The logger with a parameters instance that silences "Net".
struct LoggerSetup {
    // The holder is inactive while the component is added and its filter filled, so that
    // activation finds the filter complete. The 120 steps then advance the runtime by 2.5 seconds
    // in all, before any measurement starts.
    LoggerSetup() {
        runtime.log().AddSink(sink);
        engine::GameObject& holder = runtime.CreateGameObject("LoggerParameters");
        holder.SetActive(false);
        auto& parameters = holder.AddComponent<Ostrel::Common::LoggerParameters>();
        parameters._tagFilter = {"Audio", "Net", "Physics"};
        holder.SetActive(true);
        for (int i = 0; i < 120; ++i)
            runtime.Step(2.5f / 120.0f);
    }
    // Clears the static instance in the destructor's body, which runs before the members are
    // destroyed, so the runtime that owns the component still exists at this point.
    ~LoggerSetup() { Ostrel::Common::LoggerParameters::Instance(nullptr); }
    // The order of these members matters: the route is built from the runtime, so the runtime must
    // come first, and it is also destroyed last.
    engine::Runtime runtime;
    std::shared_ptr<CountingSink> sink = std::make_shared<CountingSink>();
    // The benchmarks call the static Log without passing this set-up along, so the set-up has to
    // stay alive for the whole loop.
    Ostrel::Common::OslLogger::Route route{runtime, {}};
};

void BM_LoggerSilencedTag(benchmark::State& state) {
    LoggerSetup setup;
    for (auto _ : state)
        Ostrel::Common::OslLogger::Log("Net", "message");
    // The sink has been attached since the start of set-up, so a message logged there would fail
    // this check as well, not just one from the loop.
    if (setup.sink->bytes != 0)
        state.SkipWithError("a silenced line was written");
}
BENCHMARK(BM_LoggerSilencedTag);

void BM_LoggerFormattedLine(benchmark::State& state) {
    LoggerSetup setup;
    for (auto _ : state)
        Ostrel::Common::OslLogger::Log("Ui", "message");
    // An average over all passes, counting message text only. Anything logged during set-up would
    // be included; the silenced-tag benchmark checks that the same set-up logs nothing.
    state.counters["bytesPerLine"] =
        static_cast<double>(setup.sink->bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoggerFormattedLine);

// The folder is declared before the SDK, so it is removed only after the SDK that was given its
// path has been destroyed.
void BM_AnalyticsLine(benchmark::State& state) {
    Folder folder;
    engine::Log log;
    engine::JsonLinesAnalyticsSdk sdk(folder.path(), log);
    for (auto _ : state)
        sdk.GameStarted("Level: 12");
}
BENCHMARK(BM_AnalyticsLine);

// One start of the application info on a store of 500 keys; every start is a
// later one (not a fresh install) and flushes five times.
// The store keeps its file in memory, or in a folder under TMPDIR with or
// without flushing each write to the device.
enum class StoreKind { Memory, FolderWithoutSync, FolderWithSync };

// Shared body of the three start benchmarks. It fills a store, makes one untimed start, then times
// replacing the service again and again on that same store.
void AppInfoStart(benchmark::State& state, StoreKind kind) {
    Folder folder;
    Folder packaged;
    engine::Runtime runtime;
    // The options point at the runtime's log, so the runtime is declared ahead of the store and
    // outlives it.
    engine::DeviceKeyValueStoreOptions options{.syncToDisk = kind == StoreKind::FolderWithSync,
                                               .log = &runtime.log()};
    if (kind == StoreKind::Memory) {
        options.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>();
        options.lockFolder = false;
    }
    // The folder path is passed for the in-memory kind too; there the file system set above takes
    // the place of the disk.
    engine::DeviceKeyValueStore store(folder.path(), options);
    // Fewer than 500 keys, because the first start is expected to add the rest. The "keys" counter
    // reports the total actually reached, so check it when the service's stored keys change.
    for (int i = 0; i < 494; ++i)
        store.SetString("osl.bench.key" + std::to_string(i), "value " + std::to_string(i));
    Ostrel::Common::ApplicationEventManager events(runtime.log());
    engine::Application application(runtime, engine::BuiltApplicationInfo(),
                                    engine::PackagedFiles(packaged.path()));
    engine::Random random(1);
    int day = 0;
    // The clock reads the day by reference, so raising the counter in the loop moves the date the
    // next service sees. Day 0 gives January 1 and day 27 January 28; day 28 wraps back to January
    // 1, which keeps the date valid however many passes run.
    const engine::LocalClock clock{[&day] { return engine::DateTime::FromParts(2024, 1, 1 + day % 28, 12); }};
    // The first start happens outside the loop, so that the timed ones find a store that has been
    // started on before.
    auto service =
        std::make_unique<Ostrel::AppInfoService>(events, store, application, clock, random, runtime.log());
    state.counters["keys"] = static_cast<double>(store.KeyCount());
    for (auto _ : state) {
        ++day;
        // The old service must go before the new one is built. With the assignment alone,
        // make_unique would run first and two services would briefly share the store and the event
        // manager. Destroying the old one is thus part of the measured time.
        service.reset();
        service = std::make_unique<Ostrel::AppInfoService>(events, store, application, clock, random,
                                                           runtime.log());
    }
}

void BM_AppInfoStartInMemory(benchmark::State& state) {
    AppInfoStart(state, StoreKind::Memory);
}
BENCHMARK(BM_AppInfoStartInMemory)->Unit(benchmark::kMicrosecond);

void BM_AppInfoStartWithoutDiskFlush(benchmark::State& state) {
    AppInfoStart(state, StoreKind::FolderWithoutSync);
}
BENCHMARK(BM_AppInfoStartWithoutDiskFlush)->Unit(benchmark::kMicrosecond);

void BM_AppInfoStartWithDiskFlush(benchmark::State& state) {
    AppInfoStart(state, StoreKind::FolderWithSync);
}
BENCHMARK(BM_AppInfoStartWithDiskFlush)->Unit(benchmark::kMicrosecond);

} // namespace
