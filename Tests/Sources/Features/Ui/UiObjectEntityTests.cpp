/*
 * Tests the bridge that gives a user-interface object its entity and tells the processors in its
 * hierarchy about it. Processors write their calls into one shared list, so a single comparison
 * covers which of them ran, how often and in what order. Creation happens when the object first
 * starts active, a post-creation pass follows later in the same frame, and destruction calls the
 * processors once more. The later tests leave this path: processors added late, pooled reuse, and
 * an entity ended by someone else.
 */
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Calls = std::vector<std::string>;

class RecordingUiProcessor : public engine::Cloneable<RecordingUiProcessor, engine::Behaviour>,
                             public IUiObjectEntity,
                             public IUiPostObjectEntityCreation {
public:
    RecordingUiProcessor(std::string name, std::shared_ptr<Calls> calls)
        : name_(std::move(name))
        , calls_(std::move(calls)) {}
    void OnEntityCreated(Contexts&, UiObjectEntity& uoe) override {
        calls_->push_back("+" + name_);
        UiEntity* entity = uoe.entity();
        // True only if the scene object, transform and rect transform are on the entity before any
        // processor runs. The last part compares with this processor's own object, so it holds
        // only for a processor sitting on the bridge's object.
        hadDefaults = entity->hasSceneObject() && entity->hasTransform() && entity->hasRectTransform() &&
                      entity->sceneObject().instance.Get() == &gameObject().transform().gameObject();
    }
    void OnEntityDestroyed(Contexts&, UiObjectEntity&) override { calls_->push_back("-" + name_); }
    void OnPostEntityCreation(Contexts&, UiObjectEntity&) override { calls_->push_back("post " + name_); }
    bool hadDefaults = false;

private:
    std::string name_;
    // Shared with the fixture because the fixture's own members go before its UiWorld base, whose
    // teardown can still call OnEntityDestroyed.
    std::shared_ptr<Calls> calls_;
};

// Writes a mark in the calls when the engine's late callbacks of ordinary scripts run.
class LateMarker : public engine::Cloneable<LateMarker, engine::Behaviour> {
public:
    explicit LateMarker(std::shared_ptr<Calls> calls)
        : calls_(std::move(calls)) {}

protected:
    void Start() override { calls_->push_back("start script"); }
    void LateUpdate() override { calls_->push_back("late script"); }

private:
    std::shared_ptr<Calls> calls_;
};

class UiObjectEntityTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    RecordingUiProcessor& Add(engine::GameObject& object, const std::string& name) {
        return object.AddComponent<RecordingUiProcessor>(name, calls_);
    }
    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
};

TEST_F(UiObjectEntityTest, ProcessorsOfTheHierarchyRunInOrderAndANestedBridgeKeepsItsOwn) {
    engine::GameObject& root = AddElement("Root");
    // Made without a bridge, so B belongs to the bridge of Root although its object is inactive.
    // Nested has a bridge of its own, which takes X and Y; if Root's bridge took them as well,
    // they would appear twice.
    engine::GameObject& inactive = runtime.CreateGameObject("Inactive");
    inactive.transform().SetParent(&root.transform());
    inactive.SetActive(false);
    engine::GameObject& nested = AddElement("Nested", &root);
    engine::GameObject& belowNested = runtime.CreateGameObject("BelowNested");
    belowNested.transform().SetParent(&nested.transform());
    RecordingUiProcessor& a = Add(root, "A");
    Add(inactive, "B");
    Add(nested, "X");
    Add(belowNested, "Y");
    root.AddComponent<LateMarker>(calls_);

    runtime.Step(kFrame);

    UiObjectEntity& outer = *root.GetComponent<UiObjectEntity>();
    UiObjectEntity& inner = *nested.GetComponent<UiObjectEntity>();
    ASSERT_TRUE(outer.IsCreated());
    ASSERT_TRUE(inner.IsCreated());
    EXPECT_NE(outer.entity(), inner.entity());
    EXPECT_TRUE(a.hadDefaults);
    EXPECT_EQ(outer.entityIdText(), "Entity_" + std::to_string(outer.entity()->creationIndex()));
    EXPECT_EQ(outer.entity()->rectTransform().value.Get(), root.GetComponent<engine::RectTransform>());
    // Creation before the starts of ordinary scripts; every post-creation pass after all
    // creations of the frame, before the late callbacks of ordinary scripts.
    EXPECT_EQ(*calls_, (Calls{"+A", "+B", "+X", "+Y", "start script", "post A", "post B", "post X", "post Y",
                              "late script"}));

    calls_->clear();
    runtime.Step(kFrame);
    EXPECT_EQ(*calls_, (Calls{"late script"})) << "the post-creation pass runs once per creation";
}

TEST_F(UiObjectEntityTest, AnInactiveElementGetsItsEntityWhenItFirstStartsActive) {
    engine::GameObject& object = AddElement("Sleeper");
    // Deactivated before the first step, so the object has not started and its bridge has made no
    // entity yet.
    object.SetActive(false);
    Add(object, "A");
    runtime.Step(kFrame);
    EXPECT_FALSE(object.GetComponent<UiObjectEntity>()->IsCreated());
    EXPECT_TRUE(calls_->empty());
    object.SetActive(true);
    runtime.Step(kFrame);
    EXPECT_TRUE(object.GetComponent<UiObjectEntity>()->IsCreated());
    EXPECT_EQ(*calls_, (Calls{"+A", "post A"}));
}

TEST_F(UiObjectEntityTest, LateDiscoveryCallsOnlyNewProcessorsAndListsThemOnce) {
    engine::GameObject& root = AddElement("Root");
    Add(root, "A");
    runtime.Step(kFrame);
    UiObjectEntity& uoe = *root.GetComponent<UiObjectEntity>();
    calls_->clear();

    uoe.UpdateInterfacesWithTransform(root.transform());
    EXPECT_TRUE(calls_->empty()) << "processors already listed are not called again";

    engine::GameObject& child = runtime.CreateGameObject("Late");
    child.transform().SetParent(&root.transform());
    Add(child, "L");
    // The entity exists already, so L gets both its creation and its post-creation call at once,
    // without a step. The second call finds L listed and does nothing.
    uoe.UpdateInterfacesWithTransform(child.transform());
    uoe.UpdateInterfacesWithTransform(child.transform());
    EXPECT_EQ(*calls_, (Calls{"+L", "post L"}));

    calls_->clear();
    // Destroys without waiting for a step. L must have joined the same list as A, once, to be told
    // after it.
    runtime.DestroyImmediate(root);
    EXPECT_EQ(*calls_, (Calls{"-A", "-L"}));
}

TEST_F(UiObjectEntityTest, CreatingTwiceDoesNothingAndAFreshEntityFollowsADestruction) {
    engine::GameObject& object = AddElement("Pooled");
    Add(object, "A");
    runtime.Step(kFrame);
    UiObjectEntity& uoe = *object.GetComponent<UiObjectEntity>();
    UiEntity* first = uoe.entity();
    // The bridge already holds an entity, so this must neither replace it nor call A again.
    uoe.StartPooled();
    EXPECT_EQ(uoe.entity(), first);
    uoe.DestroyPooled();
    EXPECT_EQ(uoe.entity(), nullptr);
    EXPECT_FALSE(first->isEnabled());
    // A second return to the pool finds no entity and must not write another "-A".
    uoe.DestroyPooled();
    uoe.StartPooled();
    ASSERT_NE(uoe.entity(), nullptr);
    // The processor list survives the pooling, so A is called for the new entity too. No step
    // follows the second start, which is why the list ends without a second "post A".
    EXPECT_EQ(*calls_, (Calls{"+A", "post A", "-A", "+A"}));
}

TEST_F(UiObjectEntityTest, AnEntityEndedByAContextResetIsForgottenAndItsSlotLeftToItsNewOwner) {
    engine::GameObject& object = AddElement("Reset");
    Add(object, "A");
    runtime.Step(kFrame);
    UiObjectEntity& uoe = *object.GetComponent<UiObjectEntity>();
    UiEntity* bound = uoe.entity();
    // Ends the entity without going through the bridge, which must then report none instead of a
    // pointer to a dead one.
    bound->Destroy();
    EXPECT_EQ(uoe.entity(), nullptr);
    // The pool may hand the same slot to someone else's entity.
    UiEntity* other = contexts.ui().CreateEntity();
    // If the bridge still held the old pointer, it could end the entity that now uses the slot. A
    // is told of the end once, although both its entity and its object have gone.
    runtime.DestroyImmediate(object);
    EXPECT_TRUE(other->isEnabled()) << "the bridge destroyed an entity that was not its own";
    EXPECT_EQ(*calls_, (Calls{"+A", "post A", "-A"}));
}

} // namespace
} // namespace Ostrel
