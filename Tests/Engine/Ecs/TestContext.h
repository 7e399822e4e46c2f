// A small hand-written context for the framework's tests, written the way the
// generated entity API uses the framework.
#pragma once

#include "Engine/Ecs/Ecs.h"

#include <string>
#include <typeindex>
#include <vector>

namespace ecs_test {

struct PositionComponent : ecs::IComponent {
    float x = 0;
    float y = 0;
};
struct HealthComponent : ecs::IComponent {
    int value = 0;
};
struct IdComponent : ecs::IComponent {
    int value = 0;
};
enum class Team { Red, Blue };
struct TeamComponent : ecs::IComponent {
    Team value = Team::Red;
};
// Has no data: an entity either carries it or does not, so one instance can serve all of them.
struct DeadComponent : ecs::IComponent {};
struct ScoreComponent : ecs::IComponent {
    int value = 0;
};

// The indices run from 0 without gaps, and the two lists below follow the same order, so entry i
// of each describes index i. A new component needs an index, a name and a type at the same
// position, a higher TotalComponents and new numbers for those that come after it.
struct TestComponentsLookup {
    // Spelled like the generated component lookups this stands in for.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr int Dead = 0;
    static constexpr int Health = 1;
    static constexpr int Id = 2;
    static constexpr int Position = 3;
    static constexpr int Score = 4;
    static constexpr int Team = 5;
    static constexpr int TotalComponents = 6;
    // NOLINTEND(readability-identifier-naming)

    static const std::vector<std::string>& componentNames() {
        // Built once and returned by reference. Matchers keep a pointer to this table and a test
        // compares its address, so it must be the same object on each call.
        static const std::vector<std::string> names{"Dead", "Health", "Id", "Position", "Score", "Team"};
        return names;
    }
    static std::vector<std::type_index> componentTypes() {
        // Entry 1 is HealthComponent because Health is 1; a swapped pair would describe the wrong
        // component.
        return {typeid(DeadComponent),     typeid(HealthComponent), typeid(IdComponent),
                typeid(PositionComponent), typeid(ScoreComponent),  typeid(TeamComponent)};
    }
};

// A typed front for the entity calls that work by index. The Add and Replace methods fetch a
// record for their index, fill it and only then hand it to the entity, so whoever is told of the
// change sees finished values. The component type and the index must belong together in each
// method, since the index alone does not tell the compiler the type.
class TestEntity : public ecs::Entity {
public:
    // One record shared by all entities, which works because it has no fields that could differ
    // between them.
    static DeadComponent& deadComponent() {
        static DeadComponent instance;
        return instance;
    }

    // Needs Health to be present; ask hasHealth() first. ReplaceHealth puts another record in
    // place, so do not keep the reference across a change.
    const HealthComponent& health() const { return Get<HealthComponent>(TestComponentsLookup::Health); }
    bool hasHealth() const { return HasComponent(TestComponentsLookup::Health); }
    void AddHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(TestComponentsLookup::Health);
        // Must come before AddComponent, which makes the record visible to groups and their
        // observers.
        c->value = newValue;
        AddComponent(TestComponentsLookup::Health, c);
    }
    void ReplaceHealth(int newValue) {
        // Fills a separate record instead of editing the current one, so an observer of an update
        // can be given both the old and the new record.
        auto* c = CreateComponent<HealthComponent>(TestComponentsLookup::Health);
        c->value = newValue;
        ReplaceComponent(TestComponentsLookup::Health, c);
    }
    void RemoveHealth() { RemoveComponent(TestComponentsLookup::Health); }

    const PositionComponent& position() const {
        return Get<PositionComponent>(TestComponentsLookup::Position);
    }
    bool hasPosition() const { return HasComponent(TestComponentsLookup::Position); }
    void AddPosition(float newX, float newY) {
        auto* c = CreateComponent<PositionComponent>(TestComponentsLookup::Position);
        c->x = newX;
        c->y = newY;
        AddComponent(TestComponentsLookup::Position, c);
    }
    void ReplacePosition(float newX, float newY) {
        auto* c = CreateComponent<PositionComponent>(TestComponentsLookup::Position);
        c->x = newX;
        c->y = newY;
        ReplaceComponent(TestComponentsLookup::Position, c);
    }
    void RemovePosition() { RemoveComponent(TestComponentsLookup::Position); }

    bool hasId() const { return HasComponent(TestComponentsLookup::Id); }
    void AddId(int newValue) {
        auto* c = CreateComponent<IdComponent>(TestComponentsLookup::Id);
        c->value = newValue;
        AddComponent(TestComponentsLookup::Id, c);
    }
    void ReplaceId(int newValue) {
        auto* c = CreateComponent<IdComponent>(TestComponentsLookup::Id);
        c->value = newValue;
        ReplaceComponent(TestComponentsLookup::Id, c);
    }
    void RemoveId() { RemoveComponent(TestComponentsLookup::Id); }

    // The parameter type is the enum; the index of the same name is reached only through
    // TestComponentsLookup.
    void AddTeam(Team newValue) {
        auto* c = CreateComponent<TeamComponent>(TestComponentsLookup::Team);
        c->value = newValue;
        AddComponent(TestComponentsLookup::Team, c);
    }
    void ReplaceTeam(Team newValue) {
        auto* c = CreateComponent<TeamComponent>(TestComponentsLookup::Team);
        c->value = newValue;
        ReplaceComponent(TestComponentsLookup::Team, c);
    }

    void AddScore(int newValue) {
        auto* c = CreateComponent<ScoreComponent>(TestComponentsLookup::Score);
        c->value = newValue;
        AddComponent(TestComponentsLookup::Score, c);
    }

    bool isDead() const { return HasComponent(TestComponentsLookup::Dead); }
    // Hands over the shared record, so no record is created for each entity that is flagged.
    void isDead(bool value) { SetFlag(TestComponentsLookup::Dead, deadComponent(), value); }
};

// Ready-made matchers for one component each. They carry the names table, so they print names
// instead of numbers, and they can be combined into larger matchers.
class TestMatcher {
public:
    using M = ecs::Matcher<TestEntity>;
    static const M& Dead() { return Single(TestComponentsLookup::Dead); }
    static const M& Health() { return Single(TestComponentsLookup::Health); }
    static const M& Id() { return Single(TestComponentsLookup::Id); }
    static const M& Position() { return Single(TestComponentsLookup::Position); }
    static const M& Score() { return Single(TestComponentsLookup::Score); }
    static const M& Team() { return Single(TestComponentsLookup::Team); }

private:
    // Builds the matchers for all indices on the first call and returns references into that list.
    // The list does not change afterwards, so the references stay valid. The index must be from 0
    // to 5, because the access is not checked.
    static const M& Single(int index) {
        static std::vector<M> matchers = [] {
            std::vector<M> made;
            made.reserve(TestComponentsLookup::TotalComponents);
            for (int i = 0; i < TestComponentsLookup::TotalComponents; ++i) {
                // Index i lands at position i, which lets Single use the component index directly:
                // position 1 holds AllOf(Health).
                made.push_back(M::AllOf({i}).WithComponentNames(&TestComponentsLookup::componentNames()));
            }
            return made;
        }();
        return matchers[static_cast<std::size_t>(index)];
    }
};

class TestContext : public ecs::Context<TestEntity> {
public:
    // The component count, the names and the types must describe the same set, six of each here.
    // startCreationIndex goes straight to the base context.
    explicit TestContext(int startCreationIndex = 0)
        : Context(TestComponentsLookup::TotalComponents, startCreationIndex,
                  ecs::ContextInfo{"Test", TestComponentsLookup::componentNames(),
                                   TestComponentsLookup::componentTypes()}) {}
};

// Records every notice of a group, as text, in order.
class GroupRecorder : public ecs::IGroupObserver {
public:
    // From here on the group refers to this object, so the destructor has to take it out again and
    // the recorder must stay at one address.
    explicit GroupRecorder(ecs::GroupBase& group)
        : group_(&group) {
        group.AddObserver(*this);
    }
    // Either side may go first. If the group went first, OnGroupDestroyed has cleared group_ and
    // the group is not touched again.
    ~GroupRecorder() override {
        if (group_ != nullptr) {
            group_->RemoveObserver(*this);
        }
    }
    // A copy would not be registered with the group, yet its destructor would try to remove it.
    GroupRecorder(const GroupRecorder&) = delete;
    GroupRecorder& operator=(const GroupRecorder&) = delete;

    void OnEntityAdded(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent* c) override {
        // Gives the entity's creation index, the component index and the record's tag: "added 0 1
        // r0" when Health arrives on entity 0.
        notices.push_back("added " + std::to_string(e.creationIndex()) + " " + std::to_string(index) + " " +
                          Tag(c));
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent* c) override {
        notices.push_back("removed " + std::to_string(e.creationIndex()) + " " + std::to_string(index) + " " +
                          Tag(c));
    }
    // The first record is the one being replaced and the second its successor, written as in
    // "updated 0 1 r0->r1".
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent* p,
                         ecs::IComponent* c) override {
        notices.push_back("updated " + std::to_string(e.creationIndex()) + " " + std::to_string(index) + " " +
                          Tag(p) + "->" + Tag(c));
    }
    void OnGroupDestroyed(ecs::GroupBase&) override { group_ = nullptr; }

    // Names records by the order in which the recorder first saw them.
    std::string Tag(ecs::IComponent* c) {
        // Records are told apart by address, so one that comes back later keeps its first tag.
        // Expected texts can then say r0 and r1 without depending on real addresses.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] == c) {
                return "r" + std::to_string(i);
            }
        }
        seen.push_back(c);
        return "r" + std::to_string(seen.size() - 1);
    }

    std::vector<std::string> notices;
    // The pointers are only compared, never followed, so they may stay here after their records
    // are gone.
    std::vector<ecs::IComponent*> seen;

private:
    // Null once the group has reported its end.
    ecs::GroupBase* group_;
};

} // namespace ecs_test
