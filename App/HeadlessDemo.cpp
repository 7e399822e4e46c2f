/*
 * Runs a small boat race on the entity framework and counts what happens. The systems share one
 * DemoState: SailSystem advances the frame number and the positions, WearSystem lowers health, two
 * reactive systems print what changed, and SinkDeadBoatsSystem removes the dead in the cleanup
 * after each frame. They pass news on through components and flags, not by calling one another.
 * Given enough frames, the boats at speeds 5 and 3 finish after about 120 and 200 frames, while
 * the one at 0.5 has covered about 2 units when it dies at frame 240.
 */
#include "App/HeadlessDemo.h"

#include "Engine/Ecs/Ecs.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

namespace ostrel_app {
namespace {

struct PositionComponent : ecs::IComponent {
    float value = 0;
};
struct SpeedComponent : ecs::IComponent {
    float value = 0;
};
struct HealthComponent : ecs::IComponent {
    int value = 0;
};
struct DeadComponent : ecs::IComponent {};
struct FinishedComponent : ecs::IComponent {};

// The indices are positions in componentNames and componentTypes, so all three must keep one order
// and TotalComponents must equal the length of the lists. A new component needs an entry in each.
struct DemoLookup {
    static constexpr int Dead = 0;
    static constexpr int Finished = 1;
    static constexpr int Health = 2;
    static constexpr int Position = 3;
    static constexpr int Speed = 4;
    static constexpr int TotalComponents = 5;

    static const std::vector<std::string>& componentNames() {
        static const std::vector<std::string> names{"Dead", "Finished", "Health", "Position", "Speed"};
        return names;
    }
    static std::vector<std::type_index> componentTypes() {
        return {typeid(DeadComponent), typeid(FinishedComponent), typeid(HealthComponent),
                typeid(PositionComponent), typeid(SpeedComponent)};
    }
};

class DemoEntity : public ecs::Entity {
public:
    float position() const { return Get<PositionComponent>(DemoLookup::Position).value; }
    float speed() const { return Get<SpeedComponent>(DemoLookup::Speed).value; }
    int health() const { return Get<HealthComponent>(DemoLookup::Health).value; }
    bool hasHealth() const { return HasComponent(DemoLookup::Health); }

    void ReplacePosition(float newValue) { Put<PositionComponent>(DemoLookup::Position, newValue); }
    void ReplaceSpeed(float newValue) { Put<SpeedComponent>(DemoLookup::Speed, newValue); }
    void ReplaceHealth(int newValue) { Put<HealthComponent>(DemoLookup::Health, newValue); }

    bool isDead() const { return HasComponent(DemoLookup::Dead); }
    void isDead(bool value) {
        // The flag carries no data, so one static instance can stand for it on every entity.
        static DeadComponent shared;
        SetFlag(DemoLookup::Dead, shared, value);
    }
    bool isFinished() const { return HasComponent(DemoLookup::Finished); }
    void isFinished(bool value) {
        static FinishedComponent shared;
        SetFlag(DemoLookup::Finished, shared, value);
    }

private:
    template <class T, class V>
    void Put(int index, V newValue) {
        // Fills a new record and hands it to ReplaceComponent instead of editing the old one in
        // place, so that the change goes through the entity. It also sets a first value, as when a
        // boat is spawned.
        auto* record = CreateComponent<T>(index);
        record->value = newValue;
        ReplaceComponent(index, record);
    }
};

using DemoMatcher = ecs::Matcher<DemoEntity>;

class DemoContext : public ecs::Context<DemoEntity> {
public:
    DemoContext()
        : Context(DemoLookup::TotalComponents, 0,
                  ecs::ContextInfo{"Demo", DemoLookup::componentNames(), DemoLookup::componentTypes()}) {}
};

constexpr float kFinishLine = 10.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerWear = 60;
constexpr int kStartHealth = 4;

// The systems keep raw pointers to this, so it must outlive them. The stream has to be set before
// the first Say, which writes through it.
struct DemoState {
    DemoContext context;
    std::ostream* out = nullptr;
    DemoSummary summary;
    int frame = 0;

    void Say(const std::string& text) const { *out << "frame " << frame << ": " << text << '\n'; }
};

class SpawnBoatsSystem : public ecs::IInitializeSystem {
public:
    explicit SpawnBoatsSystem(DemoState& state)
        : state_(&state) {}
    void Initialize() override {
        const float speeds[] = {5.0f, 3.0f, 0.5f};
        for (float speed : speeds) {
            DemoEntity* boat = state_->context.CreateEntity();
            boat->ReplacePosition(0.0f);
            boat->ReplaceSpeed(speed);
            boat->ReplaceHealth(kStartHealth);
            char text[64];
            std::snprintf(text, sizeof text, "boat %d sets out at speed %.1f", boat->creationIndex(),
                          static_cast<double>(speed));
            state_->Say(text);
        }
    }

private:
    DemoState* state_;
};

class SailSystem : public ecs::IExecuteSystem {
public:
    explicit SailSystem(DemoState& state)
        : state_(&state)
        , sailing_(&state.context.GetGroup(DemoMatcher::AllOf({DemoLookup::Position, DemoLookup::Speed})
                                               .NoneOf({DemoLookup::Dead, DemoLookup::Finished}))) {}
    void Execute() override {
        // Frames count from 1, so the lines printed while boats are spawned say frame 0.
        // WearSystem tests this number, so it has to be advanced first.
        ++state_->frame;
        for (DemoEntity* boat : *sailing_) {
            boat->ReplacePosition(boat->position() + boat->speed() * kFrameSeconds);
            ++state_->summary.moves;
            if (boat->position() >= kFinishLine) {
                boat->isFinished(true); // leaves the group while it is walked
            }
        }
    }

private:
    DemoState* state_;
    ecs::Group<DemoEntity>* sailing_;
};

class WearSystem : public ecs::IExecuteSystem {
public:
    explicit WearSystem(DemoState& state)
        : state_(&state)
        , boats_(&state.context.GetGroup(
              DemoMatcher::AllOf({DemoLookup::Health}).NoneOf({DemoLookup::Finished}))) {}
    void Execute() override {
        // Frame 60 is the first multiple reached: a boat with health 4 drops to 3, 2, 1 and 0 at
        // frames 60, 120, 180 and 240, unless it finishes first and leaves the group.
        if (state_->frame % kFramesPerWear != 0) {
            return;
        }
        for (DemoEntity* boat : *boats_) {
            boat->ReplaceHealth(boat->health() - 1);
            if (boat->health() <= 0) {
                // Only marks the boat. The group does not exclude Dead, but the cleanup of the
                // same frame destroys the boat, so it is not worn again.
                boat->isDead(true);
            }
        }
    }

private:
    DemoState* state_;
    ecs::Group<DemoEntity>* boats_;
};

class HealthReportSystem : public ecs::ReactiveSystem<DemoEntity> {
public:
    explicit HealthReportSystem(DemoState& state)
        : ReactiveSystem(state.context)
        , state_(&state) {}

protected:
    std::unique_ptr<ecs::Collector<DemoEntity>> GetTrigger(ecs::Context<DemoEntity>& context) override {
        return context.CreateCollector(
            DemoMatcher::AllOf({DemoLookup::Health}).WithComponentNames(&DemoLookup::componentNames()),
            ecs::GroupEvent::Added);
    }
    // A freshly spawned boat still has health 4 and is dropped here, so only wear is reported. The
    // hasHealth test goes first because health() needs the component to be there.
    bool Filter(DemoEntity& boat) override { return boat.hasHealth() && boat.health() < kStartHealth; }
    void Execute(const std::vector<DemoEntity*>& boats) override {
        for (DemoEntity* boat : boats) {
            state_->Say("boat " + std::to_string(boat->creationIndex()) + " wears down to health " +
                        std::to_string(boat->health()));
        }
    }

private:
    DemoState* state_;
};

class FinishReportSystem : public ecs::ReactiveSystem<DemoEntity> {
public:
    explicit FinishReportSystem(DemoState& state)
        : ReactiveSystem(state.context)
        , state_(&state) {}

protected:
    std::unique_ptr<ecs::Collector<DemoEntity>> GetTrigger(ecs::Context<DemoEntity>& context) override {
        return context.CreateCollector(DemoMatcher::AllOf({DemoLookup::Finished}), ecs::GroupEvent::Added);
    }
    bool Filter(DemoEntity& boat) override { return boat.isFinished(); }
    void Execute(const std::vector<DemoEntity*>& boats) override {
        for (DemoEntity* boat : boats) {
            ++state_->summary.finished;
            state_->Say("boat " + std::to_string(boat->creationIndex()) + " crosses the finish line");
        }
    }

private:
    DemoState* state_;
};

class SinkDeadBoatsSystem : public ecs::ICleanupSystem {
public:
    explicit SinkDeadBoatsSystem(DemoState& state)
        : state_(&state)
        , dead_(&state.context.GetGroup(DemoMatcher::AllOf({DemoLookup::Dead}))) {}
    void Cleanup() override {
        for (DemoEntity* boat : *dead_) {
            // The boat is named before Destroy, since its index is read from the entity.
            state_->Say("boat " + std::to_string(boat->creationIndex()) + " sinks and is destroyed");
            ++state_->summary.destroyed;
            boat->Destroy();
        }
    }

private:
    DemoState* state_;
    ecs::Group<DemoEntity>* dead_;
};

class ReportSystem : public ecs::ITearDownSystem {
public:
    explicit ReportSystem(DemoState& state)
        : state_(&state) {}
    void TearDown() override {
        // The frame count enters the summary only here, so TearDown must run before the summary is
        // returned. A run of 0 frames still reports: no moves, and the 3 spawned boats left.
        state_->summary.frames = state_->frame;
        *state_->out << "after " << state_->frame << " frames: " << state_->summary.moves << " moves, "
                     << state_->summary.finished << " boats finished, " << state_->summary.destroyed
                     << " destroyed, " << state_->context.count() << " entities left\n";
    }

private:
    DemoState* state_;
};

} // namespace

DemoSummary RunHeadlessDemo(int frames, std::ostream& out) {
    DemoState state;
    state.out = &out;
    {
        // The inner scope ends the systems while state, whose context and groups they point into,
        // is still alive.
        ecs::Systems systems;
        // Sailing comes before wear, so a boat that crosses the line on a wear frame loses no
        // health in it. The reports follow both, and so can print health 0 for a dying boat before
        // the cleanup destroys it.
        systems.Add(std::make_unique<SpawnBoatsSystem>(state))
            .Add(std::make_unique<SailSystem>(state))
            .Add(std::make_unique<WearSystem>(state))
            .Add(std::make_unique<HealthReportSystem>(state))
            .Add(std::make_unique<FinishReportSystem>(state))
            .Add(std::make_unique<SinkDeadBoatsSystem>(state))
            .Add(std::make_unique<ReportSystem>(state));
        systems.Initialize();
        for (int i = 0; i < frames; ++i) {
            systems.Execute();
            systems.Cleanup();
        }
        systems.TearDown();
    }
    return state.summary;
}

} // namespace ostrel_app
