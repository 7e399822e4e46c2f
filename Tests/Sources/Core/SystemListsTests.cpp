/*
 * Pins the content and order of the three root system lists, InputStepSystems, FixedStepSystems
 * and VariableStepSystems. The lists are only constructed and read, and no pass is ever run.
 * ExpectEntries compares the top level of a list with a table of names and kinds, while the
 * functions ending in Leaves walk into nested groups and give the flat order in which the systems
 * would run. Types are compared by class name through NameOf, so renaming a system or moving it
 * within a list means changing the expectations here too.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Ecs/Feature.h"
#include "Sources/Core/UpdateLoops/SystemLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Ostrel {
namespace {

using Names = std::vector<std::string>;

// The class name of a system, without its namespace.
std::string NameOf(const ecs::ISystem& system) {
    // typeid on a reference to a polymorphic object gives the class of the object itself and not
    // the interface it is seen through.
    int status = 0;
    // The returned buffer comes from malloc, so it is copied into the string and then released
    // with free. On failure the result is null, which free accepts, and the raw type name is used
    // instead.
    char* demangled = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(system).name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    // Cuts after the last "::", so "Ostrel::Feature" becomes "Feature". A name without a namespace
    // is returned whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The systems a pass actually runs, nested groups walked in tree order.
void ExecuteLeaves(const ecs::Systems& list, Names& out) {
    // The entries of this pass are records with a system pointer inside, whereas the other passes
    // hold plain pointers. A group is replaced by its own systems at the place where it stands.
    for (const auto& entry : list.executeSystems()) {
        if (const auto* group = dynamic_cast<const ecs::Systems*>(entry.system))
            ExecuteLeaves(*group, out);
        else
            out.push_back(NameOf(*entry.system));
    }
}

// Same walk over the cleanup pass. Each group is asked for its own cleanup list, so a system that
// only executes does not appear.
void CleanupLeaves(const ecs::Systems& list, Names& out) {
    for (const auto* system : list.cleanupSystems()) {
        if (const auto* group = dynamic_cast<const ecs::Systems*>(system))
            CleanupLeaves(*group, out);
        else
            out.push_back(NameOf(*system));
    }
}

// Same walk over the initialize pass.
void InitializeLeaves(const ecs::Systems& list, Names& out) {
    for (const auto* system : list.initializeSystems()) {
        if (const auto* group = dynamic_cast<const ecs::Systems*>(system))
            InitializeLeaves(*group, out);
        else
            out.push_back(NameOf(*system));
    }
}

// What an entry of a root list is, which decides the passes it stands in: a
// group stands in all four, a system in the passes of its kind.
enum class Kind { Group, Initialize, Execute, Cleanup };

// Has room for one kind only, so a plain system in a root list is expected in a single pass.
struct Entry {
    const char* name;
    Kind kind;
};

// Picks from the table what one pass should hold, in table order. With a group G and an execute
// system E, Kind::Execute gives both, Kind::Initialize gives G, and Kind::Group gives G as well,
// since no plain system has that kind.
Names Pass(const std::vector<Entry>& table, Kind kind) {
    Names names;
    for (const Entry& entry : table) {
        if (entry.kind == Kind::Group || entry.kind == kind)
            names.push_back(entry.name);
    }
    return names;
}

// A template because each pass holds pointers to a different interface. The execute pass does not
// fit, as its entries are not pointers.
template <typename Systems>
Names NamesOf(const Systems& systems) {
    Names names;
    for (const auto* system : systems)
        names.push_back(NameOf(*system));
    return names;
}

// Checks the top-level passes of a list against the table of its entries.
void ExpectEntries(const ecs::Systems& list, const std::vector<Entry>& table) {
    Names execute;
    for (const auto& entry : list.executeSystems())
        execute.push_back(NameOf(*entry.system));
    EXPECT_EQ(execute, Pass(table, Kind::Execute));
    EXPECT_EQ(NamesOf(list.initializeSystems()), Pass(table, Kind::Initialize));
    EXPECT_EQ(NamesOf(list.cleanupSystems()), Pass(table, Kind::Cleanup));
    // There is no kind for teardown, so only groups may stand in this pass. A plain root system
    // that also gained a teardown would fail here.
    EXPECT_EQ(NamesOf(list.tearDownSystems()), Pass(table, Kind::Group));
}

class SystemListsTest : public ::testing::Test {
protected:
    // Every list of a test is built on this one root.
    Contexts contexts_;
};

TEST_F(SystemListsTest, InputStepListHoldsItsEntriesInOrder) {
    InputStepSystems list(contexts_);
    ExpectEntries(list, {{"InputInitializeSystem", Kind::Initialize}, {"InputDetectionSystem", Kind::Group}});
}

TEST_F(SystemListsTest, FixedStepListHoldsItsEntriesInOrder) {
    FixedStepSystems list(contexts_);
    // The table covers all passes at once, so its order is that of the list and not of a single
    // pass. The four cleanup entries at the end follow InputResetSystem, yet that one is still the
    // last to execute, because they have no execute pass.
    ExpectEntries(list, {{"RigidbodyInterpolationCompleteSystem", Kind::Execute},
                         {"NotSimulatedBodySyncSystem", Kind::Execute},
                         {"EntityIdAssignSystem", Kind::Initialize},
                         {"ObjectPoolSystem", Kind::Group},
                         {"GameStateSystem", Kind::Group},
                         {"GameModeSystem", Kind::Group},
                         {"UiSystem", Kind::Group},
                         {"PauseSystem", Kind::Group},
                         {"LevelSystem", Kind::Group},
                         {"SagaMapSystem", Kind::Group},
                         {"TimerSystem", Kind::Execute},
                         {"ResourcesSystem", Kind::Group},
                         {"PhysicsSystem", Kind::Group},
                         {"EnemyFixedStepSystem", Kind::Group},
                         {"UnitsFixedStepSystem", Kind::Group},
                         {"SaveSystem", Kind::Group},
                         {"ActionQueueSystem", Kind::Group},
                         {"OnboardingSystem", Kind::Group},
                         {"QualitySystem", Kind::Group},
                         {"HapticSystems", Kind::Group},
                         {"AnalyticsSystem", Kind::Group},
                         {"InputCleanupSystems", Kind::Group},
                         {"InputResetSystem", Kind::Execute},
                         {"ObjectPoolDespawnSystem", Kind::Cleanup},
                         {"DestroyedMetaEntitiesCleanupSystem", Kind::Cleanup},
                         {"DestroyedGameEntitiesCleanupSystem", Kind::Cleanup},
                         {"DestroyedUiEntitiesCleanupSystem", Kind::Cleanup}});
}

TEST_F(SystemListsTest, VariableStepListHoldsItsEntriesInOrder) {
    VariableStepSystems list(contexts_);
    // The four event groups stand near the front, right after PerksSystem. The three cleanup
    // groups and the cleanup of destroyed input entities close the list.
    ExpectEntries(list, {{"PerksSystem", Kind::Group},
                         {"GameEventSystems", Kind::Group},
                         {"MetaEventSystems", Kind::Group},
                         {"UiEventSystems", Kind::Group},
                         {"InputEventSystems", Kind::Group},
                         {"RigidbodyInterpolationSystem", Kind::Execute},
                         {"UiVariableStepSystem", Kind::Group},
                         {"FollowSystem", Kind::Execute},
                         {"CameraSystem", Kind::Group},
                         {"ShipSystem", Kind::Group},
                         {"UnitsVariableStepSystem", Kind::Group},
                         {"EnemyVariableStepSystem", Kind::Group},
                         {"CombatSystem", Kind::Group},
                         {"MergingSystem", Kind::Group},
                         {"HiddenObjectsSystem", Kind::Group},
                         {"UpgradesSystem", Kind::Group},
                         {"AudioSystem", Kind::Group},
                         {"MetaCleanupSystems", Kind::Group},
                         {"UiCleanupSystems", Kind::Group},
                         {"GameCleanupSystems", Kind::Group},
                         {"DestroyedInputEntitiesCleanupSystem", Kind::Cleanup}});
}

TEST_F(SystemListsTest, FixedStepInitialisesIdsBeforeTheGameStateBeforeTheGameMode) {
    FixedStepSystems list(contexts_);
    Names initialize;
    // Walks into the groups, so most of these names are not in the table of the fixed list. The
    // whole sequence is compared: an initialize system added to any nested group has to be entered
    // here at its place.
    InitializeLeaves(list, initialize);
    EXPECT_EQ(
        initialize,
        (Names{"EntityIdAssignSystem", "PersistentObjectPoolPrewarmSystem", "InitGameStateSystem",
               "InitGameModeSystem", "WindowStackInitSystem", "LoadingTaskCheckSystem", "ResourcesInitSystem",
               "OnAppQuitSaveSystem", "ContextSaveLoadedSyncSystem", "PanelActionQueuesSystem",
               "GameStateActionQueuesSystem", "WindowActionQueuesSystem", "LoadingScreenActionQueuesSystem",
               "TutorialTargetsRegistryInitSystem", "InitializeQualityLevelSystem",
               "InitializeEnergySaveModeSystem", "InitializeProMotionModeSystem", "HapticInitSystem"}));
}

TEST_F(SystemListsTest, FixedStepExecutesTheGameStateGroupThenResetsInputLast) {
    FixedStepSystems list(contexts_);
    Names execute;
    ExecuteLeaves(list, execute);
    // Calling front or back on an empty vector is undefined, so the test must stop here if nothing
    // was collected.
    ASSERT_FALSE(execute.empty());
    EXPECT_EQ(execute.front(), "RigidbodyInterpolationCompleteSystem");
    EXPECT_EQ(execute.back(), "InputResetSystem");

    const Names gameState{"GameStateRequestSystem", "GameResultRequestSystem",  "CleanGameResultSystem",
                          "CleanObjectPoolSystem",  "LoseByCaptainDeathSystem", "WinAtFinishLineSystem"};
    // Finds the names only as one unbroken run. Another system between two of them, or two of them
    // swapped, makes the search return the end.
    auto first = std::search(execute.begin(), execute.end(), gameState.begin(), gameState.end());
    EXPECT_NE(first, execute.end()) << "the game-state systems run together and in their order";
}

TEST_F(SystemListsTest, CleanupPassesRunTheSweepsLast) {
    FixedStepSystems fixed(contexts_);
    Names fixedCleanup;
    CleanupLeaves(fixed, fixedCleanup);
    // Needed before the subtraction below, since end() - 4 would point before the start of a
    // shorter list.
    ASSERT_GE(fixedCleanup.size(), 4u);
    // Compares the tail only, so cleanup systems inside the groups may change freely as long as
    // these four still come after them.
    EXPECT_EQ(Names(fixedCleanup.end() - 4, fixedCleanup.end()),
              (Names{"ObjectPoolDespawnSystem", "DestroyedMetaEntitiesCleanupSystem",
                     "DestroyedGameEntitiesCleanupSystem", "DestroyedUiEntitiesCleanupSystem"}));

    VariableStepSystems variable(contexts_);
    Names variableCleanup;
    CleanupLeaves(variable, variableCleanup);
    ASSERT_FALSE(variableCleanup.empty());
    // The cleanup of input entities stands in the variable list, while those for meta, game and ui
    // entities end the fixed one.
    EXPECT_EQ(variableCleanup.back(), "DestroyedInputEntitiesCleanupSystem");
}

// Every group of the three lists, nested ones included, is a Feature that keeps
// the name it was given: its class name.
void ExpectNamedGroups(const ecs::Systems& list, int& groups) {
    const auto* feature = dynamic_cast<const Feature*>(&list);
    // Ends only this call, before the null pointer would be used; the caller goes on with the next
    // group.
    ASSERT_NE(feature, nullptr) << NameOf(list) << " is not a Feature";
    EXPECT_EQ(feature->name(), NameOf(list));
    ++groups;
    // A group stands in all four passes, so walking just this one reaches every nested group
    // without counting it four times.
    for (const auto* system : list.tearDownSystems()) {
        if (const auto* group = dynamic_cast<const ecs::Systems*>(system))
            ExpectNamedGroups(*group, groups);
    }
}

TEST_F(SystemListsTest, EveryGroupIsAFeatureThatKeepsItsName) {
    InputStepSystems input(contexts_);
    FixedStepSystems fixed(contexts_);
    VariableStepSystems variable(contexts_);
    int groups = 0;
    for (const ecs::Systems* list : std::initializer_list<const ecs::Systems*>{&input, &fixed, &variable})
        ExpectNamedGroups(*list, groups);
    // The three root lists alone would make 3, so a higher count proves that the walk went below
    // them.
    EXPECT_GT(groups, 3) << "the lists hold feature groups below them";
}

} // namespace
} // namespace Ostrel
