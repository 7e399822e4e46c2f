/*
 * Provides the components, installers and assets that the scene data refers to by name, and a
 * fixture that wires one engine around them. SceneFixture registers the types, creates the
 * database and the manager, and binds the event log and the manager in the project container. When
 * a scene loads, Recorder fetches the log, a Label and a Counter from the scene's container chain,
 * and from then on notes its injection, waking and destruction. Tests load scenes by name, then
 * read the log or look objects up with Find.
 */
#pragma once

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneBindings.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Scene/SceneManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test_scene {

// What the scene objects did, in order; bound in the project container.
struct EventLog {
    // Entries read "inject", "awake" or "destroy", followed by the label of the Recorder.
    std::vector<std::string> events;
};

// The text of the container an object was injected from.
struct Label {
    std::string text;
};

struct SpeedConfig : engine::Asset {
    int knots = 0;
    static void DescribeFields(engine::FieldTable<SpeedConfig>& f) { f.Add("knots", &SpeedConfig::knots); }
};

class Counter : public engine::Cloneable<Counter, engine::Behaviour> {
public:
    int value = 0;
    void Reset() { value = 0; }
    static void DescribeFields(engine::FieldTable<Counter>& f) { f.Add("value", &Counter::value); }
};

class Recorder : public engine::Cloneable<Recorder, engine::Behaviour>, public engine::IInjectable {
public:
    std::string label;
    int count = 0;
    engine::Ref<engine::GameObject> buddy;
    engine::AssetRef<SpeedConfig> config;
    engine::CallbackList onPing;

    // From here on the members are filled while the scene runs, not from its data. The two
    // pointers are borrowed and stay null until Inject finds something.
    EventLog* log = nullptr;
    // Tells three cases apart: this text before injection, "none" when no Label was bound, and
    // otherwise the text of the Label found.
    std::string injectedLabel = "(not injected)";
    Counter* counter = nullptr;
    std::vector<std::string> added;

    static void DescribeFields(engine::FieldTable<Recorder>& f) {
        f.Add("label", &Recorder::label);
        f.Add("count", &Recorder::count);
        f.Add("buddy", &Recorder::buddy);
        f.Add("config", &Recorder::config);
        f.Add("onPing", &Recorder::onPing);
    }

    void Inject(engine::InjectContext& c) override {
        // Comes before Record, which drops events while the log is null. TryResolve lets a
        // Recorder live in scenes that bind no Label or Counter.
        log = c.TryResolve<EventLog>();
        const Label* found = c.TryResolve<Label>();
        injectedLabel = found ? found->text : "none";
        counter = c.TryResolve<Counter>();
        Record("inject " + label);
    }
    // Called from callback lists with arguments out of the scene data, a number and a text in this
    // order.
    void Add(int amount, std::string what) {
        count += amount;
        added.push_back(std::move(what));
    }
    void Ping() { onPing.Invoke(); }
    // Points the buddy and the callback targets of a copy at the copied objects instead of those
    // it was cloned from. The config needs no such step, as it refers to an asset and not to an
    // object.
    void RemapReferences(const engine::CloneMap& map) override {
        buddy = map.Remap(buddy);
        onPing.RemapReferences(map);
    }

protected:
    void Awake() override { Record("awake " + label); }
    void OnDestroy() override { Record("destroy " + label); }

private:
    void Record(const std::string& event) {
        if (log)
            log->events.push_back(event);
    }
};

// Needs a binding no container has.
class Needy : public engine::Cloneable<Needy, engine::Behaviour>, public engine::IInjectable {
public:
    // Resolve throws DiError where TryResolve would give null, which makes the load fail.
    void Inject(engine::InjectContext& c) override { c.Resolve<SpeedConfig>(); }
};

struct LabelInstaller : engine::Installer {
    std::string label;
    static void DescribeFields(engine::FieldTable<LabelInstaller>& f) {
        f.Add("label", &LabelInstaller::label);
    }
    void InstallBindings(engine::DiContainer& c) override {
        c.Bind<Label>().FromInstance(std::make_shared<Label>(Label{label}));
    }
};

// The same as an installer asset of the content folder.
struct LabelInstallerAsset : engine::Asset, LabelInstaller {
    static void DescribeFields(engine::FieldTable<LabelInstallerAsset>& f) { f.Inherit<LabelInstaller>(); }
};

// Binds the Counter found among the loaded scenes, the scene being loaded included.
struct CounterInstaller : engine::Installer {
    void InstallBindings(engine::DiContainer& c) override {
        auto& scenes = c.Resolve<engine::SceneManager>();
        // The search is passed as a method and runs when a Counter is asked for, by which time the
        // objects of the new scene exist. AsCached keeps the Counter found.
        c.Bind<Counter>().FromMethod(engine::FromLoadedScenes<Counter>(scenes)).AsCached();
    }
};

inline std::string ContentDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/SceneContent";
}

// One engine instance with its registries, database, containers and scenes.
struct SceneFixture {
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>(); // outlives every object
    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logged = std::make_shared<engine::RecordingLogSink>();
    engine::TypeRegistry types;
    engine::ComponentRegistry components;
    engine::InstallerRegistry installers;
    std::unique_ptr<engine::AssetDatabase> assets;
    std::shared_ptr<engine::DiContainer> project = engine::DiContainer::Create("project");
    std::unique_ptr<engine::SceneManager> scenes;

    explicit SceneFixture(const std::string& content = ContentDir()) {
        runtime.log().AddSink(logged);
        types.Register<SpeedConfig>("SpeedConfig");
        types.Register<LabelInstallerAsset>("LabelInstallerAsset");
        components.Register<Recorder>("Recorder")
            .Method("Add", &Recorder::Add)
            .Method("Ping", &Recorder::Ping);
        components.Register<Counter>("Counter").Method("Reset", &Counter::Reset);
        components.Register<Needy>("Needy");
        installers.Register<LabelInstaller>("LabelInstaller");
        installers.Register<CounterInstaller>("CounterInstaller");
        assets = std::make_unique<engine::AssetDatabase>(content, types);
        scenes = std::make_unique<engine::SceneManager>(runtime, *assets, components, project, &installers);
        project->Bind<EventLog>().FromInstance(events);
        // Possible only now, since the manager takes the project container at construction.
        // CounterInstaller resolves the manager from here.
        project->Bind<engine::SceneManager>().FromInstance(*scenes);
    }
    // The manager goes first, while what it was built from still exists.
    ~SceneFixture() { scenes.reset(); }

    // Returns the first match by name, or null. Scenes are searched in the runtime's order and
    // inactive objects are included, so with two objects of one name the earlier one wins.
    engine::GameObject* Find(const std::string& name) const {
        for (engine::SceneId scene : runtime.scenes())
            for (engine::GameObject* root : runtime.RootObjects(scene))
                if (auto* found = FindIn(*root, name))
                    return found;
        return nullptr;
    }
    // Goes depth first, testing an object before its children, and a child's whole subtree before
    // the next child.
    static engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
        if (object.name() == name)
            return &object;
        for (engine::Transform* child : object.transform().children())
            if (auto* found = FindIn(child->gameObject(), name))
                return found;
        return nullptr;
    }
};

} // namespace test_scene
