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

// Works through the listener components, whose record points to a shared list of registrations.
// Adding a listener creates the list or extends the held one, then puts it on the entity through a
// replace, so the group announces the change. Removing goes the same way and, unless told
// otherwise, drops the component once the list is empty. The listener classes here have empty
// callbacks because no event is raised; only their addresses matter.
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
        // Unwraps each registration to its raw pointer, so lists can be compared by listener
        // identity and order.
        out.push_back(registration.get());
    }
    return out;
}

class ListenerAccessorTest : public testing::Test {
protected:
    Contexts contexts_;
    UiContext& ui_ = contexts_.ui();
    // Relies on the order of the members: the context reference above has to be bound before an
    // entity can be created from it.
    UiEntity* entity_ = ui_.CreateEntity();
    // x_ is passed only to removals, so it is a listener that no list ever holds.
    WindowStackListener l_, m_, x_;
};

TEST_F(ListenerAccessorTest, FirstAddMakesTheListAndJoinsTheGroup) {
    NoticeRecorder recorder(ui_.GetGroup(UiMatcher::AnyWindowStackListener()));
    entity_->AddAnyWindowStackListener(&l_);
    // Asserted because reading the record of an absent component would throw on the next line.
    ASSERT_TRUE(entity_->hasAnyWindowStackListener());
    EXPECT_EQ(Listeners(*entity_->anyWindowStackListener().value), (Pointers{&l_}));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 5"}));
    EXPECT_TRUE(ui_.GetGroup(UiMatcher::AnyWindowStackListener()).ContainsEntity(*entity_));
}

TEST_F(ListenerAccessorTest, SecondAddAppendsToTheSameListInANewRecord) {
    entity_->AddAnyWindowStackListener(&l_);
    // Only the address is kept, for comparison; the record itself goes out of use with the next
    // add.
    const auto* firstRecord = &entity_->anyWindowStackListener();
    const auto list = entity_->anyWindowStackListener().value;
    // Attached after the first add, so it hears the notices of the second one alone.
    NoticeRecorder recorder(ui_.GetGroup(UiMatcher::AnyWindowStackListener()));
    entity_->AddAnyWindowStackListener(&m_);
    EXPECT_EQ(entity_->anyWindowStackListener().value, list) << "the same list object";
    EXPECT_NE(&entity_->anyWindowStackListener(), firstRecord) << "a different record instance";
    EXPECT_EQ(Listeners(*list), (Pointers{&l_, &m_}));
    // A second add is announced as a replace, not as a plain added notice like the first.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"removed 5", "added 5", "updated 5"}));
}

TEST_F(ListenerAccessorTest, DuplicatesAreKeptAndRemovedOneAtATime) {
    entity_->AddAnyWindowStackListener(&l_);
    entity_->AddAnyWindowStackListener(&l_);
    // Takes out one of the two equal entries, so a listener registered twice needs two removals.
    entity_->RemoveAnyWindowStackListener(&l_);
    ASSERT_TRUE(entity_->hasAnyWindowStackListener());
    EXPECT_EQ(Listeners(*entity_->anyWindowStackListener().value), (Pointers{&l_}));
}

TEST_F(ListenerAccessorTest, RemovingAnUnknownListenerReplacesAndKeepsTheList) {
    entity_->AddAnyWindowStackListener(&l_);
    NoticeRecorder recorder(ui_.GetGroup(UiMatcher::AnyWindowStackListener()));
    // Nothing matches, yet the record is still replaced. The group hears three notices although
    // the list did not change.
    entity_->RemoveAnyWindowStackListener(&x_);
    EXPECT_EQ(Listeners(*entity_->anyWindowStackListener().value), (Pointers{&l_}));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"removed 5", "added 5", "updated 5"}));
}

TEST_F(ListenerAccessorTest, RemovingTheLastListenerRemovesTheComponentByDefault) {
    entity_->AddAnyWindowStackListener(&l_);
    entity_->RemoveAnyWindowStackListener(&l_);
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, KeepingAnEmptyListWhenAskedAndAddingToItLater) {
    entity_->AddAnyWindowStackListener(&l_);
    const auto list = entity_->anyWindowStackListener().value;
    // The false asks to keep the component when the list runs empty; with the default it would be
    // removed here.
    entity_->RemoveAnyWindowStackListener(&l_, false);
    ASSERT_TRUE(entity_->hasAnyWindowStackListener());
    EXPECT_TRUE(entity_->anyWindowStackListener().value->empty());
    entity_->AddAnyWindowStackListener(&m_);
    // The emptied list was kept and reused, so a holder of the old pointer sees the new listener
    // too.
    EXPECT_EQ(entity_->anyWindowStackListener().value, list);
    EXPECT_EQ(Listeners(*list), (Pointers{&m_}));
}

TEST_F(ListenerAccessorTest, RemovingFromAnEmptyListWithTheDefaultRemovesTheComponent) {
    entity_->AddAnyWindowStackListener(std::make_shared<List>());
    // What counts is whether the list is empty afterwards, not whether something was taken out: no
    // entry matches here, and the component still goes.
    entity_->RemoveAnyWindowStackListener(&x_);
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, RemoveOnAnEntityWithoutTheComponentThrowsAndChangesNothing) {
    // Removing needs an existing component. The call throws and does not create an empty list on
    // the way.
    EXPECT_THROW(entity_->RemoveAnyWindowStackListener(&l_), ecs::EntityError);
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, PlainAddKeepsTheCallersListAndLaterAddsAppendToIt) {
    // The caller's list arrives with one registration and stays shared, so the later add shows up
    // in the caller's pointer as well.
    auto callers = std::make_shared<List>(List{ecs::ListenerRef<IAnyWindowStackListener>(l_)});
    entity_->AddAnyWindowStackListener(callers);
    entity_->AddAnyWindowStackListener(&m_);
    EXPECT_EQ(entity_->anyWindowStackListener().value, callers);
    EXPECT_EQ(Listeners(*callers), (Pointers{&l_, &m_}));
}

// A record handed in without a list is treated as an empty one, never dereferenced.
TEST_F(ListenerAccessorTest, RecordWithoutAListIsTreatedAsEmpty) {
    entity_->AddAnyWindowStackListener(std::shared_ptr<List>());
    // The record holds a null list at this point, so the add has to make a new one before
    // appending.
    entity_->AddAnyWindowStackListener(&l_);
    EXPECT_EQ(Listeners(*entity_->anyWindowStackListener().value), (Pointers{&l_}));
    entity_->ReplaceAnyWindowStackListener(std::shared_ptr<List>());
    // Even a removal that finds nothing leaves a real, empty list in place of the null one, as the
    // assertion on the pointer shows.
    entity_->RemoveAnyWindowStackListener(&l_, false);
    ASSERT_TRUE(entity_->hasAnyWindowStackListener());
    ASSERT_NE(entity_->anyWindowStackListener().value, nullptr);
    entity_->RemoveAnyWindowStackListener(&l_);
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, OperationsOnADestroyedEntityThrowAndLeaveItUnchanged) {
    entity_->Destroy();
    // Both operations refuse a destroyed entity, so no listener can end up on one that has already
    // lost its components.
    EXPECT_THROW(entity_->AddAnyWindowStackListener(&l_), ecs::EntityError);
    EXPECT_THROW(entity_->RemoveAnyWindowStackListener(&l_), ecs::EntityError);
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
}

TEST_F(ListenerAccessorTest, ANullListenerIsRefusedAndRemovingNullFindsNothing) {
    // The cast selects the overload that takes a listener, as opposed to the one that takes a
    // whole list and accepts null.
    EXPECT_THROW(entity_->AddAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(nullptr)),
                 std::invalid_argument);
    // The refusal comes before anything is attached, so no empty component is left behind.
    EXPECT_FALSE(entity_->hasAnyWindowStackListener());
    entity_->AddAnyWindowStackListener(&l_);
    // Null equals no registration, so this acts like removing an unknown listener and the held one
    // stays.
    entity_->RemoveAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(nullptr));
    EXPECT_EQ(Listeners(*entity_->anyWindowStackListener().value), (Pointers{&l_}));
}

TEST_F(ListenerAccessorTest, ListenersOfOtherContextsWorkTheSame) {
    MetaEntity* listenerEntity = contexts_.meta().CreateEntity();
    GameStateListener listener;
    listenerEntity->AddAnyGameStateListener(&listener);
    EXPECT_EQ(listenerEntity->anyGameStateListener().value->front().get(), &listener);
    EXPECT_TRUE(listenerEntity->HasComponent(MetaComponentsLookup::AnyGameStateListener));
    // Pins the number itself; the line above would still pass if the constant moved to another
    // index.
    EXPECT_EQ(MetaComponentsLookup::AnyGameStateListener, 6);
    listenerEntity->RemoveAnyGameStateListener(&listener);
    EXPECT_FALSE(listenerEntity->hasAnyGameStateListener());
}

} // namespace
