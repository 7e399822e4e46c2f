// The listener operations of listener components.
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyWindowStackListener.h"
#include "Sources/Generated/Ui/UiMatcher.h"
#include "Tests/Sources/Generated/Support/NoticeRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class WindowStackListener : public IAnyWindowStackListener {
public:
    void OnAnyWindowStack(UiEntity*, const std::shared_ptr<std::vector<UiEntity*>>&) override {}
};

class GameStateListener : public IAnyGameStateListener {
public:
    void OnAnyGameState(MetaEntity*, Ostrel::GameState, Ostrel::GameState) override {}
};

using List = ecs::ListenerList<IAnyWindowStackListener>;
using Pointers = std::vector<IAnyWindowStackListener*>;

// The listeners a list holds, in order.
Pointers Listeners(const List& list) {
    Pointers out;
    for (const auto& registration : list) {
        out.push_back(registration.get());
    }
    return out;
}

class ListenerAccessorTest : public testing::Test {
protected:
    Contexts contexts;
    UiContext& ui = contexts.ui();
    UiEntity* entity = ui.CreateEntity();
    WindowStackListener l, m, x;
};

TEST_F(ListenerAccessorTest, FirstAddMakesTheListAndJoinsTheGroup) {
    NoticeRecorder recorder(ui.GetGroup(UiMatcher::AnyWindowStackListener()));
    entity->AddAnyWindowStackListener(&l);
    ASSERT_TRUE(entity->hasAnyWindowStackListener());
    EXPECT_EQ(Listeners(*entity->anyWindowStackListener().value), (Pointers{&l}));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 5"}));
    EXPECT_TRUE(ui.GetGroup(UiMatcher::AnyWindowStackListener()).ContainsEntity(*entity));
}

TEST_F(ListenerAccessorTest, SecondAddAppendsToTheSameListInANewRecord) {
    entity->AddAnyWindowStackListener(&l);
    const auto* firstRecord = &entity->anyWindowStackListener();
    const auto list = entity->anyWindowStackListener().value;
    NoticeRecorder recorder(ui.GetGroup(UiMatcher::AnyWindowStackListener()));
    entity->AddAnyWindowStackListener(&m);
    EXPECT_EQ(entity->anyWindowStackListener().value, list) << "the same list object";
    EXPECT_NE(&entity->anyWindowStackListener(), firstRecord) << "a different record instance";
    EXPECT_EQ(Listeners(*list), (Pointers{&l, &m}));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"removed 5", "added 5", "updated 5"}));
}

TEST_F(ListenerAccessorTest, DuplicatesAreKeptAndRemovedOneAtATime) {
    entity->AddAnyWindowStackListener(&l);
    entity->AddAnyWindowStackListener(&l);
    entity->RemoveAnyWindowStackListener(&l);
    ASSERT_TRUE(entity->hasAnyWindowStackListener());
    EXPECT_EQ(Listeners(*entity->anyWindowStackListener().value), (Pointers{&l}));
}

TEST_F(ListenerAccessorTest, RemovingAnUnknownListenerReplacesAndKeepsTheList) {
    entity->AddAnyWindowStackListener(&l);
    NoticeRecorder recorder(ui.GetGroup(UiMatcher::AnyWindowStackListener()));
    entity->RemoveAnyWindowStackListener(&x);
    EXPECT_EQ(Listeners(*entity->anyWindowStackListener().value), (Pointers{&l}));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"removed 5", "added 5", "updated 5"}));
}

TEST_F(ListenerAccessorTest, RemovingTheLastListenerRemovesTheComponentByDefault) {
    entity->AddAnyWindowStackListener(&l);
    entity->RemoveAnyWindowStackListener(&l);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, KeepingAnEmptyListWhenAskedAndAddingToItLater) {
    entity->AddAnyWindowStackListener(&l);
    const auto list = entity->anyWindowStackListener().value;
    entity->RemoveAnyWindowStackListener(&l, false);
    ASSERT_TRUE(entity->hasAnyWindowStackListener());
    EXPECT_TRUE(entity->anyWindowStackListener().value->empty());
    entity->AddAnyWindowStackListener(&m);
    EXPECT_EQ(entity->anyWindowStackListener().value, list);
    EXPECT_EQ(Listeners(*list), (Pointers{&m}));
}

TEST_F(ListenerAccessorTest, RemovingFromAnEmptyListWithTheDefaultRemovesTheComponent) {
    entity->AddAnyWindowStackListener(std::make_shared<List>());
    entity->RemoveAnyWindowStackListener(&x);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, RemoveOnAnEntityWithoutTheComponentThrowsAndChangesNothing) {
    EXPECT_THROW(entity->RemoveAnyWindowStackListener(&l), ecs::EntityError);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, PlainAddKeepsTheCallersListAndLaterAddsAppendToIt) {
    auto callers = std::make_shared<List>(List{ecs::ListenerRef<IAnyWindowStackListener>(l)});
    entity->AddAnyWindowStackListener(callers);
    entity->AddAnyWindowStackListener(&m);
    EXPECT_EQ(entity->anyWindowStackListener().value, callers);
    EXPECT_EQ(Listeners(*callers), (Pointers{&l, &m}));
}

// A record handed in without a list is treated as an empty one, never dereferenced.
TEST_F(ListenerAccessorTest, RecordWithoutAListIsTreatedAsEmpty) {
    entity->AddAnyWindowStackListener(std::shared_ptr<List>());
    entity->AddAnyWindowStackListener(&l);
    EXPECT_EQ(Listeners(*entity->anyWindowStackListener().value), (Pointers{&l}));
    entity->ReplaceAnyWindowStackListener(std::shared_ptr<List>());
    entity->RemoveAnyWindowStackListener(&l, false);
    ASSERT_TRUE(entity->hasAnyWindowStackListener());
    ASSERT_NE(entity->anyWindowStackListener().value, nullptr);
    entity->RemoveAnyWindowStackListener(&l);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, OperationsOnADestroyedEntityThrowAndLeaveItUnchanged) {
    entity->Destroy();
    EXPECT_THROW(entity->AddAnyWindowStackListener(&l), ecs::EntityError);
    EXPECT_THROW(entity->RemoveAnyWindowStackListener(&l), ecs::EntityError);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, ANullListenerIsRefusedAndRemovingNullFindsNothing) {
    EXPECT_THROW(entity->AddAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(nullptr)),
                 std::invalid_argument);
    EXPECT_FALSE(entity->hasAnyWindowStackListener());
    entity->AddAnyWindowStackListener(&l);
    entity->RemoveAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(nullptr));
    EXPECT_EQ(Listeners(*entity->anyWindowStackListener().value), (Pointers{&l}));
}

TEST_F(ListenerAccessorTest, ListenersOfOtherContextsWorkTheSame) {
    MetaEntity* listenerEntity = contexts.meta().CreateEntity();
    GameStateListener listener;
    listenerEntity->AddAnyGameStateListener(&listener);
    EXPECT_EQ(listenerEntity->anyGameStateListener().value->front().get(), &listener);
    EXPECT_TRUE(listenerEntity->HasComponent(MetaComponentsLookup::AnyGameStateListener));
    EXPECT_EQ(MetaComponentsLookup::AnyGameStateListener, 6);
    listenerEntity->RemoveAnyGameStateListener(&listener);
    EXPECT_FALSE(listenerEntity->hasAnyGameStateListener());
}

} // namespace
