// Data and flag accessors of the generated entity classes.
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Generated/Support/NoticeRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the accessors of entities from the four contexts and checks the outcome in the stored
// record, in the notices a group sends and in the component pool. Data components have add,
// replace and remove, while flags are switched with a bool. The tests pin where these differ: a
// repeated replace is announced, a repeated flag write is not. They also follow a record after its
// removal, since the pool hands it to the next entity that needs it. A new root per test keeps
// pools and groups free of earlier use.
class EntityAccessorTest : public testing::Test {
protected:
    // Must stay above the references below: members are built in declaration order, and the
    // references are bound by calling into this root.
    Contexts contexts_;
    InputContext& input_ = contexts_.input();
    GameContext& game_ = contexts_.game();
    MetaContext& meta_ = contexts_.meta();
};

TEST_F(EntityAccessorTest, ReplaceOfAnAbsentComponentAddsItWithTheAddedNotice) {
    // The recorder is attached before the entity exists, so it hears the first notice as well.
    NoticeRecorder recorder(input_.GetGroup(InputMatcher::Swipe()));
    InputEntity* entity = input_.CreateEntity();
    entity->ReplaceSwipe(Ostrel::SwipeDirection::Left, {1, 2}, {3, 4}, 5.0f, 6.0f, 7.0f);
    EXPECT_TRUE(entity->hasSwipe());
    // Replacing an absent component sends a single added notice, with no removed or updated one.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 48"}));

    entity->ReplaceSwipe(Ostrel::SwipeDirection::Left, {1, 2}, {3, 4}, 5.0f, 6.0f, 7.0f);
    // The second replace appends three notices in this order: removed, added, updated. A listener
    // to removals therefore also hears replaces.
    EXPECT_EQ(recorder.notices,
              (std::vector<std::string>{"added 48", "removed 48", "added 48", "updated 48"}))
        << "every replace of a held component is told, also with equal values";
}

TEST_F(EntityAccessorTest, FieldsAreStoredInDeclarationOrder) {
    InputEntity* entity = input_.CreateEntity();
    // The arguments differ from one another, so two swapped fields of the same type would show up,
    // such as the three floats 5, 6 and 7.
    entity->AddSwipe(Ostrel::SwipeDirection::Up, {1, 2}, {3, 4}, 5.0f, 6.0f, 7.0f);
    const Ostrel::SwipeComponent& swipe = entity->swipe();
    EXPECT_EQ(swipe.direction, Ostrel::SwipeDirection::Up);
    EXPECT_EQ(swipe.value, glm::vec2(1, 2));
    EXPECT_EQ(swipe.rawValue, glm::vec2(3, 4));
    EXPECT_EQ(swipe.lenght, 5.0f);
    EXPECT_EQ(swipe.duration, 6.0f);
    EXPECT_EQ(swipe.speed, 7.0f);

    entity->AddGameResultChangeRequest(Ostrel::GameResult::Restart);
    EXPECT_EQ(entity->gameResultChangeRequest().newResult, Ostrel::GameResult::Restart);

    GameEntity* stars = game_.CreateEntity();
    // Three ints in a row are easy to mix up at a call site; the order is current, best, max.
    stars->AddStars(1, 2, 3);
    EXPECT_EQ(stars->stars().current, 1);
    EXPECT_EQ(stars->stars().best, 2);
    EXPECT_EQ(stars->stars().max, 3);

    Ostrel::PhysicsSnapshot a{1.0f, {1, 0, 0}, {}};
    Ostrel::PhysicsSnapshot b{2.0f, {2, 0, 0}, {}};
    // Current comes first and previous second, the same order that the game state below uses.
    stars->AddPhysicsSnapshot(a, b);
    EXPECT_EQ(stars->physicsSnapshot().current, a);
    EXPECT_EQ(stars->physicsSnapshot().previous, b);

    MetaEntity* state = meta_.CreateEntity();
    state->AddGameState(Ostrel::GameState::Gameplay, Ostrel::GameState::PreGameplay);
    EXPECT_EQ(state->gameState().current, Ostrel::GameState::Gameplay);
    EXPECT_EQ(state->gameState().previous, Ostrel::GameState::PreGameplay);
}

TEST_F(EntityAccessorTest, AddOfAPresentComponentThrowsAndKeepsTheHeldValues) {
    InputEntity* entity = input_.CreateEntity();
    entity->AddSwipe(Ostrel::SwipeDirection::Up, {1, 2}, {3, 4}, 5.0f, 6.0f, 7.0f);
    // The refused values differ from the held ones, so a partial overwrite would be visible in the
    // direction or in the speed. Code that may meet an existing component should use replace.
    EXPECT_THROW(entity->AddSwipe(Ostrel::SwipeDirection::Down, {}, {}, 0.0f, 0.0f, 0.0f), ecs::EntityError);
    EXPECT_EQ(entity->swipe().direction, Ostrel::SwipeDirection::Up);
    EXPECT_EQ(entity->swipe().speed, 7.0f);
}

TEST_F(EntityAccessorTest, RemoveOrReadOfAnAbsentComponentThrows) {
    InputEntity* entity = input_.CreateEntity();
    EXPECT_THROW(entity->RemoveSwipe(), ecs::EntityError);
    // Even a plain read throws when the component is absent, so callers ask hasSwipe first.
    EXPECT_THROW(entity->swipe(), ecs::EntityError);
}

TEST_F(EntityAccessorTest, FlagWritesThatChangeNothingSendNothing) {
    NoticeRecorder recorder(input_.GetGroup(InputMatcher::Tap()));
    InputEntity* entity = input_.CreateEntity();
    // Clearing a flag that is not set is a silent no-op, whereas removing an absent data component
    // throws.
    entity->isTap(false);
    EXPECT_TRUE(recorder.notices.empty());
    entity->isTap(true);
    // Setting the flag again changes nothing, so the record still shows one added notice after two
    // writes.
    entity->isTap(true);
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 49"}));
    EXPECT_TRUE(entity->isTap());
    entity->isTap(false);
    EXPECT_FALSE(entity->isTap());
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 49", "removed 49"}));
}

TEST_F(EntityAccessorTest, RemovedRecordIsReusedByTheNextAddOfThatIndexOnAnyEntity) {
    InputEntity* first = input_.CreateEntity();
    first->AddSwipe(Ostrel::SwipeDirection::Up, {1, 2}, {3, 4}, 5.0f, 6.0f, 7.0f);
    // Keeps the address of the record past its removal, to recognise it when it turns up again on
    // another entity.
    const Ostrel::SwipeComponent* kept = &first->swipe();
    first->RemoveSwipe();

    InputEntity* second = input_.CreateEntity();
    second->AddSwipe(Ostrel::SwipeDirection::Right, {9, 9}, {8, 8}, 1.0f, 2.0f, 3.0f);
    // The record left the first entity through the pool and came back on the second. A pointer or
    // reference to a component must therefore not be used after its removal: it may by then
    // describe another entity.
    EXPECT_EQ(&second->swipe(), kept);
    EXPECT_EQ(kept->direction, Ostrel::SwipeDirection::Right) << "a kept reference shows the new values";
    EXPECT_EQ(kept->rawValue, glm::vec2(8, 8)) << "no value of the previous use survives";
    EXPECT_EQ(kept->lenght, 1.0f);
}

TEST_F(EntityAccessorTest, ValueFieldsAreCopiedAndReferenceFieldsShared) {
    InputEntity* entity = input_.CreateEntity();
    Ostrel::LevelDescriptor descriptor;
    descriptor.levelIndex = 3;
    entity->AddLevelInfoRequest(descriptor);
    // Changing the caller's object after the add leaves the record at 3, so the descriptor was
    // copied.
    descriptor.levelIndex = 9;
    EXPECT_EQ(entity->levelInfoRequest().value.levelIndex, 3);

    Ostrel::ActionInput action{true, false};
    entity->AddAction(Ostrel::ActionInputType::DefaultAction, action);
    action.released = true;
    EXPECT_FALSE(entity->action().value.released);

    auto data = std::make_shared<Ostrel::InputInternalData>();
    entity->AddInputInternalData(data);
    // Both sides hold the same object here; the record keeps the shared pointer and does not clone
    // its target.
    EXPECT_EQ(entity->inputInternalData().value, data);

    GameEntity* ship = game_.CreateEntity();
    auto offers = std::make_shared<std::vector<std::shared_ptr<Ostrel::ItemConfig>>>();
    ship->AddShopOffers(offers);
    // The list was empty when it was added. The record sees the new offer because it shares the
    // list, and such a change goes through no accessor.
    offers->push_back(std::make_shared<Ostrel::ItemConfig>());
    EXPECT_EQ(ship->shopOffers().values->size(), 1u) << "the caller and the record share one list";

    Ostrel::AttackData attack;
    attack.damage = 4;
    ship->AddAttackRequest(attack);
    // The attack data is stored by value: the record keeps 4 while the caller's copy moves on to
    // 40.
    attack.damage = 40;
    EXPECT_EQ(ship->attackRequest().data.damage, 4);

    MetaEntity* wallet = meta_.CreateEntity();
    auto resources = std::make_shared<std::unordered_map<Ostrel::ResourceType, int>>();
    wallet->AddPersistentResources(resources);
    (*resources)[Ostrel::ResourceType::SoftCurrency] = 20;
    // The amount was written into the map after the add and is still found, because the record
    // points to the same map.
    EXPECT_EQ(wallet->persistentResources().value->at(Ostrel::ResourceType::SoftCurrency), 20);
    Ostrel::Resource reward{Ostrel::ResourceType::HardCurrency, 5};
    wallet->AddEndLevelReward(reward);
    reward.amount = 50;
    EXPECT_EQ(wallet->endLevelReward().value.amount, 5);
}

TEST_F(EntityAccessorTest, BoolDataComponentIsNotAFlag) {
    GameEntity* entity = game_.CreateEntity();
    // Presence and value are separate things here: the component is held and its value is false.
    // For a flag, writing false means taking the component off.
    entity->AddPause(false);
    EXPECT_TRUE(entity->hasPause());
    EXPECT_FALSE(entity->pause().value);
    InputEntity* request = input_.CreateEntity();
    request->AddPauseRequest(false);
    EXPECT_TRUE(request->hasPauseRequest());
    EXPECT_FALSE(request->pauseRequest().value);
}

// With the pool empty, flag writes on two entities put the class's one shared
// instance on both; clearing both pools it twice; the next writes take it back.
TEST_F(EntityAccessorTest, SharedFlagInstanceInThePool) {
    InputEntity* a = input_.CreateEntity();
    InputEntity* b = input_.CreateEntity();
    a->isTap(true);
    b->isTap(true);
    // A flag has no data of its own, so two entities can hold the very same instance without
    // disturbing each other.
    EXPECT_EQ(a->GetComponent(InputComponentsLookup::Tap), &InputEntity::tapComponent);
    EXPECT_EQ(b->GetComponent(InputComponentsLookup::Tap), &InputEntity::tapComponent);
    a->isTap(false);
    b->isTap(false);
    ecs::ComponentPool& pool = input_.GetComponentPool(InputComponentsLookup::Tap);
    // Two removals leave two entries although both point to one object; the pool does not filter
    // out duplicates.
    EXPECT_EQ(pool.size(), 2u);
    InputEntity* c = input_.CreateEntity();
    c->isTap(true);
    a->isTap(true);
    // The writes on c and a take one entry each, bringing the pool from 2 to 0.
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(c->GetComponent(InputComponentsLookup::Tap), &InputEntity::tapComponent);

    // The meta context follows the same scheme with a shared instance of its own.
    MetaEntity* first = meta_.CreateEntity();
    MetaEntity* second = meta_.CreateEntity();
    first->isNew(true);
    second->isNew(true);
    EXPECT_EQ(first->GetComponent(MetaComponentsLookup::New), &MetaEntity::newComponent);
    EXPECT_EQ(second->GetComponent(MetaComponentsLookup::New), &MetaEntity::newComponent);
}

TEST_F(EntityAccessorTest, SharedFlagInstancesArePerEntityClass) {
    // Compared as pointers to the common base, so the check is about object identity whatever the
    // concrete types are.
    EXPECT_NE(static_cast<ecs::IComponent*>(&InputEntity::destroyedComponent),
              static_cast<ecs::IComponent*>(&GameEntity::destroyedComponent));
    EXPECT_NE(static_cast<ecs::IComponent*>(&MetaEntity::destroyedComponent),
              static_cast<ecs::IComponent*>(&UiEntity::destroyedComponent));
}

// Shared accessor interfaces reach each context's own index.
TEST_F(EntityAccessorTest, SharedInterfacesUseTheirContextsIndex) {
    InputEntity* inputEntity = input_.CreateEntity();
    GameEntity* gameEntity = game_.CreateEntity();
    UiEntity* uiEntity = contexts_.ui().CreateEntity();
    MetaEntity* metaEntity = meta_.CreateEntity();
    // The loop knows only the interface, yet each write has to land on the index of the entity's
    // own context.
    for (IDestroyedEntity* entity : std::vector<IDestroyedEntity*>{inputEntity, gameEntity, uiEntity}) {
        entity->isDestroyed(true);
        EXPECT_TRUE(entity->isDestroyed());
    }
    // One flag has three positions: 18 in input, 55 in game and 20 in ui. Code that works across
    // contexts cannot reuse an index from one of them.
    EXPECT_TRUE(inputEntity->HasComponent(18));
    EXPECT_TRUE(gameEntity->HasComponent(55));
    EXPECT_TRUE(uiEntity->HasComponent(20));

    // The same split for Completed: 51 in game and 48 in meta.
    ICompletedEntity* completedGame = gameEntity;
    ICompletedEntity* completedMeta = metaEntity;
    completedGame->isCompleted(true);
    completedMeta->isCompleted(true);
    EXPECT_TRUE(gameEntity->HasComponent(51));
    EXPECT_TRUE(metaEntity->HasComponent(48));

    IPositionEntity* position = inputEntity;
    // Data accessors behave like the flags: what is written through the interface is read back
    // through the concrete entity below.
    position->AddPosition({1, 2, 3});
    EXPECT_TRUE(inputEntity->HasComponent(38));
    EXPECT_EQ(position->position().value, glm::vec3(1, 2, 3));
    position->ReplacePosition({4, 5, 6});
    EXPECT_EQ(inputEntity->position().value, glm::vec3(4, 5, 6));
    position->RemovePosition();
    EXPECT_FALSE(position->hasPosition());
}

TEST_F(EntityAccessorTest, FlagSaveRequestUsesItsOwnPrefix) {
    MetaEntity* entity = meta_.CreateEntity();
    entity->flagSaveRequest(true);
    EXPECT_TRUE(entity->HasComponent(MetaComponentsLookup::SaveRequest));
    // Writes are not counted. After two settings, the single clear below is enough to take the
    // flag off.
    entity->flagSaveRequest(true);
    EXPECT_TRUE(entity->flagSaveRequest());
    entity->flagSaveRequest(false);
    EXPECT_FALSE(entity->HasComponent(88));
}

TEST_F(EntityAccessorTest, EntityAccessorsDoNotEnforceUniqueness) {
    GameEntity* a = game_.CreateEntity();
    GameEntity* b = game_.CreateEntity();
    // Both writes succeed. The conflict surfaces only when the context is asked for its single
    // captain, so the error appears far from the write that caused it.
    a->isCaptain(true);
    b->isCaptain(true);
    EXPECT_TRUE(a->isCaptain());
    EXPECT_TRUE(b->isCaptain());
    EXPECT_THROW(game_.captainEntity(), ecs::GroupError);

    InputEntity* first = input_.CreateEntity();
    InputEntity* second = input_.CreateEntity();
    first->AddJoystick({}, nullptr);
    second->AddJoystick({}, nullptr);
    // Data components follow the same rule: two joysticks may exist until the context is asked for
    // the one.
    EXPECT_THROW(input_.joystickEntity(), ecs::GroupError);
}

TEST_F(EntityAccessorTest, DestroyedEntityHoldsNothingAndRefusesChanges) {
    GameEntity* entity = game_.CreateEntity();
    entity->AddHealth(3);
    entity->isDead(true);
    entity->Destroy();
    // After the destroy, has-checks and flag reads answer false, while data reads and the writes
    // tried below throw. Code holding an old pointer can thus ask but not change.
    EXPECT_FALSE(entity->hasHealth());
    EXPECT_FALSE(entity->isDead());
    EXPECT_THROW(entity->health(), ecs::EntityError);
    EXPECT_THROW(entity->AddHealth(1), ecs::EntityError);
    EXPECT_THROW(entity->ReplaceHealth(1), ecs::EntityError);
    EXPECT_THROW(entity->RemoveHealth(), ecs::EntityError);
    EXPECT_THROW(entity->isDead(true), ecs::EntityError);
}

TEST_F(EntityAccessorTest, NullReferencesAreStoredUnchanged) {
    GameEntity* entity = game_.CreateEntity();
    // No null check is made on adding, so readers of the config must expect null.
    entity->AddUnit(nullptr);
    EXPECT_EQ(entity->unit().config, nullptr);
    entity->AddTimer(1.5f, Ostrel::TimeMode::Unscaled, nullptr);
    EXPECT_EQ(entity->timer().timeMode, Ostrel::TimeMode::Unscaled);
    // A null callback is stored as an empty one that tests false, so it can be checked before it
    // is called.
    EXPECT_FALSE(entity->timer().callback);
}

} // namespace
