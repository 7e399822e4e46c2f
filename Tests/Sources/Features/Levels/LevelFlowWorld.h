// Boots the game from the real content with progress in memory, on the
// stepped clock: the world of the level tests.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::Testing {

// One step of the test clock in seconds. The wait limits of the tests are in seconds too and turn
// into frames through this value.
inline constexpr float kFrame = 1.0f / 30.0f;
inline constexpr const char* kRegistry = "Configs/Levels/ZoneListRegistry";

// Every state the game enters, in order, as the state group reports it.
class StateRecorder final : public ecs::IGroupObserver {
public:
    // States set before this call are not recorded. The group must belong to contexts that outlive
    // the recorder or report their end through OnGroupDestroyed.
    void Watch(MetaContext& meta) {
        group_ = &meta.GetGroup(MetaMatcher::GameState());
        group_->AddObserver(*this);
    }
    ~StateRecorder() override {
        if (group_ != nullptr)
            group_->RemoveObserver(*this);
    }
    int Entered(GameState state) const {
        return static_cast<int>(std::count(entered.begin(), entered.end(), state));
    }

    // A state set again over itself is left out, so TitleScreen to TitleScreen adds no entry. The
    // cast gives null for another component, which is skipped too.
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) override {
        const auto* state = dynamic_cast<const GameStateComponent*>(component);
        if (state != nullptr && state->current != state->previous)
            entered.push_back(state->current);
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    // Forgets the group so that the destructor does not reach into a destroyed one.
    void OnGroupDestroyed(ecs::GroupBase&) override { group_ = nullptr; }

    std::vector<GameState> entered;

private:
    ecs::GroupBase* group_ = nullptr;
};

// Boots the game from the real content with progress in memory, on the
// stepped clock, and plays levels of the default track (two zones of three).
class LevelFlowTest : public ::testing::Test {
protected:
    // The registry is changed after the host exists, as the host's assets load it, and before
    // Start, which builds the track from it. A failed ASSERT in this or another helper ends the
    // helper alone; the calling test runs on.
    void Boot(const std::function<void(ZoneListRegistryConfig&)>& configure = {}, std::uint64_t seed = 5) {
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_, GameHostOptions{
                                    .contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts_, .seed = seed});
        if (configure)
            configure(host_->assets().Load<ZoneListRegistryConfig>(kRegistry));
        host_->Start();
        states_.Watch(contexts_.meta());
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::TitleScreen; }, 10.0f));
        Frames(2);
        // Past the first level's tutorial, which holds the clock until its button is pressed.
        ResolveInCore<IStorageService>().SetBool(
            std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", true);
    }

    // Looked up anew on each call through the core scene's container, so this works once that
    // scene is loaded.
    LevelService& Levels() { return host_->scenes().ContainerOf("Core")->Resolve<LevelService>(); }
    GameStateService& States() { return host_->scenes().ContainerOf("Core")->Resolve<GameStateService>(); }
    IStorageService& Storage() { return host_->projectContainer().Resolve<IStorageService>(); }
    MetaEntity& Track() { return Levels().ZoneListEntity(ZoneListType::Default); }
    const std::shared_ptr<ZoneList>& TrackConfig() { return Track().zoneList().value; }
    GameState State() {
        // There is no state component until the first state is set; that time reads as None.
        return contexts_.meta().hasGameState() ? contexts_.meta().gameState().current : GameState::None;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_.Step(kFrame);
    }
    // Cuts to whole frames and adds one, so at least the given time passes: 0.05 seconds are 1.5
    // frames and become 2.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
    // Asks before each step and once more after the last, so a condition that already holds costs
    // no frame and one met by the final step still counts.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            runtime_.Step(kFrame);
        }
        return done();
    }
    // Also true before a new request has been taken up, so step at least one frame between the
    // request and this check.
    bool Settled() { return !contexts_.input().hasLevelLoading(); }
    // The single frame lets the request become a running load; without it the wait would end at
    // once on the old state. The end of the load does not mean success, since a refused or failed
    // load settles as well.
    void Load(int zone, int level) {
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, zone, level));
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    }
    void Progress(int zone, int level) {
        ASSERT_TRUE(host_->console().Execute("SetProgress " + std::to_string(zone) + " " +
                                             std::to_string(level) + " Default"));
        Frames(2);
    }
    // Needs a loaded level that enters gameplay by itself. It waits out the enter delay first, and
    // the two frames at the end let the result reach the progress and the storage.
    void Win() {
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
        ASSERT_TRUE(host_->console().Execute("ForceSuccess"));
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 1.0f));
        Frames(2);
    }
    // A missing key reads as -1, the same value the win test stores as its marker.
    std::pair<int, int> Stored() {
        return {Storage().GetInt(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), -1),
                Storage().GetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), -1)};
    }
    // These are the indices as the track entity holds them; the zone index can lie beyond the last
    // zone.
    std::pair<int, int> Unlocked() {
        return {Track().maxUnlockedZone().index, Track().maxUnlockedLevel().index};
    }
    std::vector<std::string> LevelScenes() {
        std::vector<std::string> scenes;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        for (const std::string& name : host_->scenes().LoadedScenes())
            if (name.rfind("Level", 0) == 0)
                scenes.push_back(name);
        return scenes;
    }
    // Looks through all loaded scenes, so the ship of a level that failed to unload is found next
    // to the new one. Just root objects count; a ship below another object is not seen.
    std::vector<engine::GameObject*> Ships() {
        std::vector<engine::GameObject*> ships;
        for (const std::string& name : host_->scenes().LoadedScenes())
            for (engine::GameObject* root : runtime_.RootObjects(host_->scenes().FindLoaded(name)))
                if (root->name() == "Ship")
                    ships.push_back(root);
        return ships;
    }
    // The errors logged so far, one a line, for failure messages.
    std::string Errors() const {
        std::string errors;
        for (const engine::LogRecord& record : logSink_->records())
            if (record.level >= engine::LogLevel::Error)
                errors += record.source + ": " + record.message + "\n";
        return errors;
    }
    template <typename T>
    T& ResolveInCore() {
        return host_->scenes().ContainerOf("Core")->Resolve<T>();
    }
    // Counts records of any severity that contain the text, so a test can tell a message logged
    // once from a repeated one.
    std::size_t LogCount(std::string_view text) {
        std::size_t count = 0;
        for (const auto& entry : logSink_->records())
            if (entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    // The order of the members matters, as they are destroyed from the last to the first. The
    // recorder leaves its group while the contexts exist, and the host goes before the contexts
    // and the runtime it was given. The host is optional because Boot builds it, after a test has
    // chosen its configuration.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    std::optional<GameHost> host_;
    StateRecorder states_;
};

} // namespace Ostrel::Testing
