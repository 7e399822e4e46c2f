/*
 * Measures three ways to bring about 1,000 objects into a running engine: a direct scene load, an
 * asynchronous load and a template copy. Content writes the JSON files, and Engine wires the
 * runtime, registries, asset database and scene manager that read them. Clean-up runs with the
 * clock paused, so the results show the cost of creating the objects and not of removing them.
 */
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/GameObjectInjection.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The configuration asset. All 900 child pieces name the same file, Configs/Tuning.
struct Tuning : engine::Asset {
    float speed = 1.0f;
    static void DescribeFields(engine::FieldTable<Tuning>& f) { f.Add("speed", &Tuning::speed); }
};

// The injected service: bound once in the project container and resolved by each Piece in Inject.
struct Clock {
    int ticks = 0;
};

// A typical scene component: a few values, a reference to a sibling, a
// configuration asset and an injected service.
class Piece : public engine::Cloneable<Piece, engine::Behaviour>, public engine::IInjectable {
public:
    int hitPoints = 10;
    float weight = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::GameObject> link;
    engine::AssetRef<Tuning> tuning;
    Clock* clock = nullptr;
    // These names must match the keys MakeObjects writes. The clock is left out because it comes
    // from Inject, not from the file.
    static void DescribeFields(engine::FieldTable<Piece>& f) {
        f.Add("hitPoints", &Piece::hitPoints);
        f.Add("weight", &Piece::weight);
        f.Add("label", &Piece::label);
        f.Add("offset", &Piece::offset);
        f.Add("link", &Piece::link);
        f.Add("tuning", &Piece::tuning);
    }
    void Inject(engine::InjectContext& c) override { clock = &c.Resolve<Clock>(); }
    // A copied Piece starts from the source's link; the map turns it into the matching object of
    // the copy, so a copied child can point to its own copied root.
    void RemapReferences(const engine::CloneMap& map) override { link = map.Remap(link); }
};

// 100 top-level objects with 9 children each: 1,000 objects, each with a Piece.
nlohmann::json MakeObjects() {
    nlohmann::json roots = nlohmann::json::array();
    for (int r = 0; r < 100; ++r) {
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 9; ++c) {
            // Ids must differ across the whole document because links go by id. Child 4 of root 3
            // is o3_4 and links to r3.
            const std::string id = "o" + std::to_string(r) + "_" + std::to_string(c);
            children.push_back({{"name", "Child" + std::to_string(c)},
                                {"id", id},
                                {"position", {c, 0, r}},
                                {"components",
                                 {{{"type", "Piece"},
                                   {"fields",
                                    {{"hitPoints", c + 1},
                                     {"weight", 0.5 * c},
                                     {"label", id},
                                     {"offset", {1, 2, 3}},
                                     {"link", "r" + std::to_string(r)},
                                     {"tuning", "Configs/Tuning"}}}}}}});
        }
        // The root's Piece sets only a label, so links and tunings are read for 900 of the 1,000
        // pieces.
        roots.push_back({{"name", "Root" + std::to_string(r)},
                         {"id", "r" + std::to_string(r)},
                         {"components", {{{"type", "Piece"}, {"fields", {{"label", "root"}}}}}},
                         {"children", children}});
    }
    return roots;
}

struct Content {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "ostrel_scene_benchmark";
    Content() {
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Templates");
        std::filesystem::create_directories(root / "Configs");
        std::ofstream(root / "Configs" / "Tuning.json") << R"({"type": "Tuning", "fields": {"speed": 2.5}})";
        std::ofstream(root / "Scenes" / "Thousand.json") << nlohmann::json{{"objects", MakeObjects()}}.dump();
        // A template has a single root object, so the 100 top-level objects become children of
        // Fleet, and a copy holds 1,001 objects with 1,000 pieces.
        nlohmann::json templateRoot = {{"name", "Fleet"}, {"children", MakeObjects()}};
        std::ofstream(root / "Templates" / "Fleet.json") << nlohmann::json{{"root", templateRoot}}.dump();
    }
    ~Content() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// Members are declared in the order they depend on each other: the scene manager comes last
// because it is built from the runtime, assets, components and project. The content must outlive
// the engine, which reads from its folder.
struct Engine {
    engine::Runtime runtime;
    engine::TypeRegistry types;
    engine::ComponentRegistry components;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::shared_ptr<engine::DiContainer> project = engine::DiContainer::Create("project");
    std::unique_ptr<engine::SceneManager> scenes;
    explicit Engine(const Content& content) {
        // The type names are the ones the JSON uses, and both are registered before anything is
        // loaded.
        types.Register<Tuning>("Tuning");
        components.Register<Piece>("Piece");
        assets = std::make_unique<engine::AssetDatabase>(content.root, types);
        project->Bind<Clock>().AsSingle();
        scenes = std::make_unique<engine::SceneManager>(runtime, *assets, components, project);
    }
    // The scene manager goes while everything it was built from still exists. As the last member
    // it would go first anyway; the reset keeps that order if members are rearranged.
    ~Engine() { scenes.reset(); }
};

// Reading, parsing, building, binding, injecting and waking 1,000 objects.
void BM_LoadScene1000(benchmark::State& state) {
    Content content;
    Engine engine(content);
    for (auto _ : state) {
        engine.scenes->LoadScene("Thousand");
        state.PauseTiming();
        // Every pass loads the same scene name, so the last copy is unloaded, and a frame run,
        // before the clock starts again.
        engine.scenes->UnloadScene("Thousand");
        engine.runtime.Step(0.016f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

// The same scene loaded through the asynchronous path, frame by frame.
void BM_LoadSceneAsync1000(benchmark::State& state) {
    Content content;
    Engine engine(content);
    for (auto _ : state) {
        auto load = engine.scenes->LoadSceneAsync("Thousand");
        // The load moves on as frames run, so the time covers whole frames, including the engine's
        // other work in them.
        while (load.IsPending())
            engine.runtime.Step(0.016f);
        state.PauseTiming();
        // A load that is no longer pending but not done has failed; its error then marks the
        // benchmark as skipped instead of leaving a misleading time.
        if (!load.IsDone())
            state.SkipWithError(load.error().c_str());
        engine.scenes->UnloadScene("Thousand");
        engine.runtime.Step(0.016f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneAsync1000)->Unit(benchmark::kMillisecond);

// Copying a loaded 1,000-object template into the scene and injecting the copy.
void BM_InstantiateTemplate1000(benchmark::State& state) {
    Content content;
    Engine engine(content);
    // Asks for the template before the timing starts, so the first pass does not pay for reading
    // its file.
    engine.scenes->Template("Templates/Fleet");
    for (auto _ : state) {
        engine::GameObject& copy = engine.scenes->Instantiate("Templates/Fleet");
        engine::InjectGameObject(*engine.project, copy);
        state.PauseTiming();
        // Removes the copy at once, without a frame, so copies do not pile up from pass to pass.
        engine.runtime.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate1000)->Unit(benchmark::kMillisecond);

} // namespace
