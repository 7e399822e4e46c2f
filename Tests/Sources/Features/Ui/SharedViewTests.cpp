/*
 * Covers small view components: one that gives an entity an index, one that removes its own
 * object, and two that switch a canvas group or an image between active and inactive looks. The
 * shared UI world supplies the runtime, the contexts and the lookup from an object to its entity.
 * Objects are configured first, then a frame is run, and the entity, handle or component is read.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/_Common/Views/Activables.h"
#include "Sources/Features/_Common/Views/AddComponents/AddIndexComponent.h"
#include "Sources/Features/_Common/Views/DestroyOnAwake.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class SharedViewTest : public ::testing::Test, protected Testing::UiWorld {};

TEST_F(SharedViewTest, AddIndexComponentGivesAFixedValueOrThePlaceAmongSiblings) {
    engine::GameObject& parent = runtime.CreateGameObject("Panels");
    engine::GameObject* children[3] = {};
    for (int i = 0; i < 3; ++i) {
        children[i] = &runtime.CreateGameObject("Panel" + std::to_string(i));
        children[i]->SetActive(false); // configured before the bridge starts
        children[i]->transform().SetParent(&parent.transform());
    }
    // In ChildIndex mode the value 7 is ignored, and the third child gets its place, 2. The first
    // child leaves the mode at its default and gets its fixed 5; the second has no such component
    // and so no index.
    auto& third = children[2]->AddComponent<AddIndexComponent>();
    third.mode = AddIndexComponent::Mode::ChildIndex;
    third.value = 7;
    auto& first = children[0]->AddComponent<AddIndexComponent>();
    first.value = 5;
    for (engine::GameObject* child : children) {
        child->AddComponent<engine::RectTransform>();
        child->AddComponent<UiObjectEntity>().Init(contexts);
        // Activated last, when the index component and the entity's contexts are in place.
        child->SetActive(true);
    }
    runtime.Step(kFrame);
    ASSERT_NE(EntityOf(*children[2]), nullptr);
    EXPECT_EQ(EntityOf(*children[2])->index().value, 2);
    EXPECT_EQ(EntityOf(*children[0])->index().value, 5);
    EXPECT_FALSE(EntityOf(*children[1])->hasIndex());
}

TEST_F(SharedViewTest, DestroyOnAwakeRemovesItsObjectAtOnce) {
    engine::GameObject& doomed = runtime.CreateGameObject("Doomed");
    // The handle does not keep the object alive; it turns false once the object is gone.
    const engine::Ref<engine::GameObject> handle(&doomed);
    doomed.AddComponent<DestroyOnAwake>();
    runtime.Step(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(SharedViewTest, ActivablesSwitchTheirGroupOrImage) {
    engine::GameObject& badge = runtime.CreateGameObject("Badge");
    auto& image = badge.AddComponent<engine::Image>();
    auto& activableImage = badge.AddComponent<ActivableImage>();
    runtime.Step(kFrame);
    EXPECT_FALSE(activableImage.IsActive()) << "inactive from the first activation";
    // The inactive look is half grey at full opacity; activating sets plain white.
    EXPECT_EQ(image.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    activableImage.SetActive(true);
    EXPECT_TRUE(activableImage.IsActive());
    EXPECT_EQ(image.color, glm::vec4(1.0f));

    engine::GameObject& panel = runtime.CreateGameObject("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& activableGroup = panel.AddComponent<ActivableCanvasGroup>();
    // No frame has run since the component was added, so the switch has to work straight away.
    activableGroup.SetActive(false);
    EXPECT_FALSE(activableGroup.IsActive());
    EXPECT_FALSE(group.blocksRaycasts);
    activableGroup.SetActive(true);
    EXPECT_TRUE(activableGroup.IsActive());
    EXPECT_TRUE(group.interactable);
}

} // namespace
} // namespace Ostrel
