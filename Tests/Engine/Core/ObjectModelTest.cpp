/*
 * Exercises the object model through a live Runtime: hierarchy, component search, weak references,
 * cloning, destruction and scenes. Recorder behaviours write their callbacks into the fixture's
 * journal, so tests of callback order build their objects, clear the journal, act, and compare
 * what was written since. Destroy takes effect within the next Step, whereas DestroyImmediate has
 * done its work when it returns, and the expectations depend on which of the two a test calls.
 */
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"
#include "Tests/Engine/Core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int health() const = 0;
};

// Can be found both by its own type and through IDamageable, which is not a component type itself.
// The value has to survive cloning.
class Health : public Cloneable<Health, Behaviour>, public IDamageable {
public:
    explicit Health(int start = 10)
        : value(start) {}
    int health() const override { return value; }
    int value;
};

// Points at a part of its own object tree; instantiation must re-point it.
class Rigging : public Cloneable<Rigging> {
public:
    Ref<GameObject> mast;
    Ref<GameObject> harbour; // outside the template: kept as it is
    // Remap gives the copy for an object inside the cloned tree. Only mast goes through it; a
    // reference left out here would still point into the template after cloning.
    void RemapReferences(const CloneMap& map) override { mast = map.Remap(mast); }
};

// Members are destroyed in reverse order, so the runtime goes first and callbacks during its
// teardown still find a live journal. Swapping the two fields would leave recorders with a
// dangling pointer.
class ObjectModelTest : public ::testing::Test {
protected:
    std::vector<std::string> journal_;
    Runtime runtime_;
};

TEST_F(ObjectModelTest, HierarchyKeepsSiblingOrderAndScene) {
    auto& ship = runtime_.CreateGameObject("Ship");
    auto& a = runtime_.CreateGameObject("A");
    auto& b = runtime_.CreateGameObject("B");
    auto& c = runtime_.CreateGameObject("C");
    for (auto* child : {&a, &b, &c})
        child->transform().SetParent(&ship.transform());
    // The children now stand in the order C, A, B, which puts A at index 1.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(&ship.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(ship.transform().Find("B"), &b.transform());
    EXPECT_EQ(b.scene(), ship.scene());
    EXPECT_EQ(runtime_.RootObjects(runtime_.activeScene()).size(), 1u);

    // The refused call returns false and must leave the hierarchy as it was, with the ship still a
    // root.
    EXPECT_FALSE(ship.transform().SetParent(&a.transform())); // would be its own ancestor
    EXPECT_EQ(ship.parent(), nullptr);
}

TEST_F(ObjectModelTest, ActiveInHierarchyFollowsParents) {
    auto& parent = runtime_.CreateGameObject("Parent");
    auto& child = runtime_.CreateGameObject("Child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>(&journal_, "child");
    // Drops what adding the component to an active object has written, so that only the two later
    // transitions remain.
    journal_.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(nullptr); // leaving the inactive parent activates it
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_THAT(journal_, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST_F(ObjectModelTest, ComponentSearchesByTypeAndInterface) {
    auto& root = runtime_.CreateGameObject("Root");
    auto& hidden = runtime_.CreateGameObject("Hidden");
    auto& visible = runtime_.CreateGameObject("Visible");
    hidden.transform().SetParent(&root.transform());
    visible.transform().SetParent(&root.transform());
    auto& hiddenHealth = hidden.AddComponent<Health>(1);
    auto& visibleHealth = visible.AddComponent<Health>(2);
    // The hidden child comes first among the siblings, so a search that ignored the active state
    // would return it instead of the visible one. Passing true includes inactive objects and
    // brings it back to the front.
    hidden.SetActive(false);

    // This search looks at the object alone and not at its children, and the root has no Health of
    // its own.
    EXPECT_EQ(root.GetComponent<Health>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), &visibleHealth);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(true), &hiddenHealth);
    EXPECT_THAT(root.GetComponentsInChildren<Health>(true), ElementsAre(&hiddenHealth, &visibleHealth));
    EXPECT_THAT(root.GetComponentsInChildren<Health>(), ElementsAre(&visibleHealth));
    auto& grandChild = runtime_.CreateGameObject("Deck");
    grandChild.transform().SetParent(&visible.transform());
    EXPECT_EQ(grandChild.GetComponentInParent<IDamageable>(), &visibleHealth);
    EXPECT_EQ(runtime_.FindObjectOfType<Health>(), &visibleHealth);
    EXPECT_EQ(runtime_.FindObjectsOfType<Health>(true).size(), 2u);
}

TEST_F(ObjectModelTest, WeakHandlesGoNullWhenObjectsAreDestroyed) {
    auto& ship = runtime_.CreateGameObject("Ship");
    auto& mast = runtime_.CreateGameObject("Mast");
    mast.transform().SetParent(&ship.transform());
    auto& health = mast.AddComponent<Health>();
    Ref<GameObject> shipRef(ship);
    Ref<GameObject> mastRef(mast);
    // An interface pointer carries no handle, so the reference takes the component whose life it
    // follows and, separately, the pointer it hands out.
    Ref<IDamageable> damageable(health, static_cast<IDamageable*>(&health));
    // A reference to a derived type converts to one of its base and follows the same component, so
    // it must go null together with the others.
    Ref<Behaviour> behaviour = Ref<Health>(health);
    EXPECT_EQ(damageable->health(), 10);
    EXPECT_EQ(Ref<GameObject>(ship), shipRef);

    runtime_.DestroyImmediate(ship); // takes the children with it
    EXPECT_FALSE(shipRef);
    EXPECT_FALSE(mastRef);
    EXPECT_FALSE(damageable);
    EXPECT_FALSE(behaviour);
    // A new object may reuse the slot; the old handle stays null.
    auto& next = runtime_.CreateGameObject("Next");
    EXPECT_FALSE(mastRef);
    EXPECT_TRUE(Ref<GameObject>(next));
}

TEST_F(ObjectModelTest, HandleOutlivingItsRuntimeReadsNull) {
    Ref<GameObject> survivor;
    {
        Runtime local;
        survivor = local.CreateGameObject("Temporary");
        EXPECT_TRUE(survivor);
    }
    // The runtime that held the object is gone by now, so the reference has to find that out
    // without touching the dead runtime's memory.
    EXPECT_FALSE(survivor);
}

TEST_F(ObjectModelTest, InstantiateClonesComponentsChildrenAndActiveState) {
    auto& harbour = runtime_.CreateGameObject("Harbour");
    auto& prefab = runtime_.CreateGameObject("Ship");
    prefab.transform().SetLocalPosition({1, 2, 3});
    prefab.SetLayer(5);
    prefab.SetTag("Player");
    auto& mast = runtime_.CreateGameObject("Mast");
    mast.transform().SetParent(&prefab.transform());
    auto& sail = runtime_.CreateGameObject("Sail");
    sail.transform().SetParent(&mast.transform());
    // Switched off before its recorder is added, so neither this sail nor its copy has a reason to
    // wake.
    sail.SetActive(false);
    prefab.AddComponent<Health>(42).SetEnabled(false);
    auto& rigging = prefab.AddComponent<Rigging>();
    rigging.mast = mast;
    rigging.harbour = harbour;
    sail.AddComponent<Recorder>(&journal_, "sail");
    journal_.clear();

    // Without a parent argument the copy becomes a root in the active scene, even when the
    // template has children, components and a disabled behaviour to carry over.
    auto& copy = runtime_.Instantiate(prefab);
    EXPECT_NE(&copy, &prefab);
    EXPECT_EQ(copy.name(), "Ship");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_TRUE(copy.CompareTag("Player"));
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.scene(), runtime_.activeScene());
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    ASSERT_NE(copy.GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Health>()->health(), 42);
    EXPECT_FALSE(copy.GetComponent<Health>()->enabled());
    EXPECT_NE(copy.GetComponent<Health>(), prefab.GetComponent<Health>());

    Transform* copiedMast = copy.transform().Find("Mast");
    ASSERT_NE(copiedMast, nullptr);
    // The mast reference must lead to the copied mast, not the template's, while the harbour lies
    // outside the cloned tree and stays shared by both.
    EXPECT_EQ(copy.GetComponent<Rigging>()->mast.Get(), &copiedMast->gameObject());
    EXPECT_EQ(copy.GetComponent<Rigging>()->harbour.Get(), &harbour);
    Transform* copiedSail = copy.transform().Find("Mast/Sail");
    ASSERT_NE(copiedSail, nullptr);
    EXPECT_FALSE(copiedSail->gameObject().activeSelf());
    EXPECT_TRUE(journal_.empty()); // the inactive sail's behaviour does not wake

    // The template's own active flag is copied too, so behaviours on a copy of an inactive
    // template stay asleep.
    prefab.SetActive(false);
    auto& inactiveCopy = runtime_.Instantiate(prefab);
    EXPECT_FALSE(inactiveCopy.activeSelf());
    EXPECT_FALSE(inactiveCopy.GetComponent<Health>()->hasAwoken());
}

TEST_F(ObjectModelTest, InstantiatedBehavioursWakeOnceTheWholeCopyExists) {
    auto& prefab = runtime_.CreateGameObject("Prefab");
    auto& child = runtime_.CreateGameObject("Child");
    child.transform().SetParent(&prefab.transform());
    auto& rec = prefab.AddComponent<Recorder>(&journal_, "root");
    // The early execution order makes the child wake before the root, although the root comes
    // first in the hierarchy.
    child.AddComponent<Recorder>(&journal_, "child", kExecutionOrderEarly);
    int childrenSeenInAwake = -1;
    // Set after AddComponent, so the template's own Awake has already passed without it. The copy
    // carries the hook along and runs it, and it counts the children of the copy through self.
    rec.onAwake = [&](Recorder& self) {
        childrenSeenInAwake = static_cast<int>(self.transform().childCount());
    };
    journal_.clear();
    // The copy is placed under the very object it is copied from. It must still see exactly one
    // child, its copied Child, and not a copy of itself.
    runtime_.Instantiate(prefab, &prefab.transform());
    EXPECT_EQ(childrenSeenInAwake, 1);
    // Awake and OnEnable by execution order across the copy.
    EXPECT_THAT(journal_, ElementsAre("child.Awake", "child.OnEnable", "root.Awake", "root.OnEnable"));
}

TEST_F(ObjectModelTest, DestroyComponentDeferredAndImmediate) {
    auto& object = runtime_.CreateGameObject("Object");
    auto& recorder = object.AddComponent<Recorder>(&journal_, "rec");
    auto& health = object.AddComponent<Health>();
    // Lets Start run before the journal is cleared, so that the list below holds only the
    // callbacks of the frame in which the component is destroyed.
    runtime_.Step(0.1f);
    journal_.clear();
    // Destruction is only requested here. The component still counts, and still gets Update and
    // LateUpdate in the next frame, before OnDisable and OnDestroy end it.
    runtime_.Destroy(recorder);
    EXPECT_EQ(object.componentCount(), 2u);
    runtime_.Step(0.1f);
    EXPECT_THAT(journal_, ElementsAre("rec.Update", "rec.LateUpdate", "rec.OnDisable", "rec.OnDestroy"));
    EXPECT_EQ(object.componentCount(), 1u);
    runtime_.DestroyImmediate(health);
    EXPECT_EQ(object.componentCount(), 0u);
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(ObjectModelTest, DestroyRequestedDuringDestructionHappensInTheSamePass) {
    auto& first = runtime_.CreateGameObject("First");
    auto& second = runtime_.CreateGameObject("Second");
    auto& child = runtime_.CreateGameObject("Child");
    child.transform().SetParent(&second.transform());
    // The request for the second object arrives while the first is being destroyed. One Step must
    // serve it as well, so the object count reaches zero without another frame.
    first.AddComponent<Recorder>(&journal_, "first").onDestroy = [&](Recorder&) { runtime_.Destroy(second); };
    child.AddComponent<Recorder>(&journal_, "child");
    runtime_.Destroy(first);
    runtime_.Destroy(child); // its parent goes too; asking for both is harmless
    runtime_.Step(0.1f);
    EXPECT_EQ(runtime_.objectCount(), 0u);
    // The child is requested directly and also goes down with its parent, yet its OnDestroy may
    // run only once.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "child.OnDestroy"), 1);
}

TEST_F(ObjectModelTest, InstantiateUnderAParentInLocalOrWorldSpace) {
    auto& prefab = runtime_.CreateGameObject("Prefab");
    prefab.transform().SetLocalPosition({1, 0, 0});
    auto& holder = runtime_.CreateGameObject("Holder");
    holder.transform().SetLocalPosition({0, 5, 0});
    const SceneId other = runtime_.CreateScene("Other");
    // Holder leaves the active scene, so the check on the copy's scene shows that it comes from
    // the parent.
    runtime_.MoveGameObjectToScene(holder, other);

    // By default the template's position is taken as local to the new parent: (1, 0, 0) under a
    // holder at (0, 5, 0) ends at (1, 5, 0). Passing true keeps the world position (1, 0, 0)
    // instead.
    auto& local = runtime_.Instantiate(prefab, &holder.transform());
    EXPECT_EQ(local.parent(), &holder);
    EXPECT_EQ(local.scene(), other);
    EXPECT_EQ(local.transform().position(), glm::vec3(1, 5, 0));
    auto& world = runtime_.Instantiate(prefab, &holder.transform(), true);
    EXPECT_EQ(world.transform().position(), glm::vec3(1, 0, 0));
    auto& placed = runtime_.Instantiate(prefab, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed.transform().position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(placed.parent(), nullptr);
}

TEST_F(ObjectModelTest, OnDestroyOnlyForBehavioursThatWoke) {
    auto& object = runtime_.CreateGameObject("Never");
    // Deactivated before the recorder is added, so Awake never runs and no OnDestroy may follow,
    // even though the object is destroyed.
    object.SetActive(false);
    object.AddComponent<Recorder>(&journal_, "never");
    runtime_.Destroy(object);
    runtime_.Step(0.1f);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(ObjectModelTest, ScenesOwnTheirObjects) {
    const SceneId level = runtime_.CreateScene("Level_1");
    auto& enemy = runtime_.CreateGameObject("Enemy", level);
    auto& keeper = runtime_.CreateGameObject("Keeper", level);
    // Moves the keeper to the persistent scene, which is why destroying the level takes the enemy
    // but not the keeper. The level's id is invalid afterwards and cannot be made active.
    runtime_.DontDestroyOnLoad(keeper);
    Ref<GameObject> enemyRef(enemy);
    EXPECT_EQ(runtime_.FindScene("Level_1"), level);
    EXPECT_EQ(runtime_.SceneName(level), "Level_1");
    EXPECT_TRUE(runtime_.DestroyScene(level));
    EXPECT_FALSE(enemyRef);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(keeper.scene(), runtime_.persistentScene());
    EXPECT_FALSE(runtime_.IsSceneValid(level));
    EXPECT_FALSE(runtime_.SetActiveScene(level));
}

TEST_F(ObjectModelTest, LayerOutsideRangeIsRefused) {
    auto sink = std::make_shared<RecordingLogSink>();
    runtime_.log().AddSink(sink);
    auto& object = runtime_.CreateGameObject("Object");
    object.SetLayer(runtime_.layers().NameToLayer("UI"));
    // The refused value leaves the earlier layer 5 in place and logs an error.
    object.SetLayer(32);
    EXPECT_EQ(object.layer(), 5);
    EXPECT_TRUE(sink->Contains("outside 0..31", LogLevel::Error));
    // A mask has one bit for each layer number: Default is bit 0 and UI is bit 5, which gives 1 +
    // 32 = 33.
    EXPECT_EQ(runtime_.layers().GetMask({"Default", "UI"}), 0b100001u);
}

} // namespace
} // namespace engine
