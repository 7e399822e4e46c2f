/*
 * Measures the asset database on files in the temporary directory: parsing one large document, and
 * loading a chain of linked assets. Content writes the files when constructed and deletes them
 * when destroyed. Each benchmark therefore makes it before the database that reads from its root.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/Fields.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Refers to its own type, which is what lets the assets form a chain. The names given to
// DescribeFields must match the keys Content writes.
struct Link : engine::Asset {
    float weight = 1.0f;
    std::vector<int> counts;
    engine::AssetRef<Link> next;
    static void DescribeFields(engine::FieldTable<Link>& f) {
        f.Add("weight", &Link::weight);
        f.Add("counts", &Link::counts);
        f.Add("next", &Link::next);
    }
};

constexpr int kChainLength = 1000;

// A folder of `kChainLength` assets, each referring to the next, and one large
// document of 1,000 small objects.
struct Content {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "ostrel_asset_benchmark";
    Content() {
        std::filesystem::create_directories(root / "Chain");
        for (int i = 0; i < kChainLength; ++i) {
            std::ofstream file(root / "Chain" / (std::to_string(i) + ".json"));
            file << R"({"type": "Link", "fields": {"weight": 0.5, "counts": [1, 2, 3, 4])";
            // File 0 names Chain/1 and so on; file 999 gets no next field, which ends the chain.
            if (i + 1 < kChainLength)
                file << R"(, "next": "Chain/)" << i + 1 << '"';
            file << "}}";
        }
        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i)
            objects.push_back(
                {{"name", "Object" + std::to_string(i)},
                 {"position", {i, 0.5, -i}},
                 {"components", {{{"type", "Piece"}, {"fields", {{"label", "x"}, {"hp", i}}}}}}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark reads it.
        std::ofstream(root / "Large.json") << nlohmann::json{{"objects", objects}}.dump();
    }
    ~Content() {
        // With an error code, remove_all reports a failed delete there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// Reading and parsing one 1,000-object document.
void BM_ReadDocument1000(benchmark::State& state) {
    Content content;
    engine::TypeRegistry types;
    engine::AssetDatabase database(content.root, types);
    for (auto _ : state)
        benchmark::DoNotOptimize(database.ReadDocument("Large"));
}
BENCHMARK(BM_ReadDocument1000)->Unit(benchmark::kMicrosecond);

// Loading the first asset of a chain, which loads every asset after it.
void BM_LoadAssetChain1000(benchmark::State& state) {
    Content content;
    engine::TypeRegistry types;
    types.Register<Link>("Link");
    for (auto _ : state) {
        // A new database for each pass, so that assets loaded in the pass before cannot be reused.
        // Its construction and destruction are part of the time.
        engine::AssetDatabase database(content.root, types);
        benchmark::DoNotOptimize(&database.Load("Chain/0"));
    }
    state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_LoadAssetChain1000)->Unit(benchmark::kMillisecond);

} // namespace
