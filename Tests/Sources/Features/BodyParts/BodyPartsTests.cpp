/*
 * Checks how a body part is resolved to a transform and how body part configs are named and looked
 * up. Wrappers merge their anchors into a GameEntity, and the lookup then takes the anchor of the
 * wanted kind, falls back to the entity's own transform, and gives null when there is neither. The
 * config tests need no entity: they cover the name taken from an asset and the registry's search
 * by kind.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/BodyParts/BodyPartConfigs.h"
#include "Sources/Features/BodyParts/BodyPartsWrapper.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class BodyPartsTest : public ::testing::Test {
protected:
    engine::GameObject& Object(const char* name) { return runtime_.CreateGameObject(name); }
    static BodyPartTransformWrapper Anchor(BodyPart key, engine::GameObject& object) {
        return {key, engine::Ref<engine::GameObject>(object)};
    }

    engine::Runtime runtime_;
    Contexts contexts_;
};

TEST_F(BodyPartsTest, WithoutAnchorsTheEntitysOwnTransformStandsInAndWithoutOneNothing) {
    engine::GameObject& model = Object("Model");
    GameEntity* placed = contexts_.game().CreateEntity();
    placed->AddTransform(engine::Ref<engine::Transform>(model, &model.transform()));
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*placed, BodyPart::Head),
              &model.transform());
    // With neither anchors nor a transform the lookup returns null, so callers have to test the
    // result.
    GameEntity* bare = contexts_.game().CreateEntity();
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*bare, BodyPart::Head), nullptr);
}

TEST_F(BodyPartsTest, WrappersMergeAndTheLaterOneWinsAKind) {
    engine::GameObject& model = Object("Model");
    engine::GameObject& head = Object("Head");
    engine::GameObject& chest = Object("Chest");
    engine::GameObject& otherChest = Object("OtherChest");
    GameEntity* entity = contexts_.game().CreateEntity();
    entity->AddTransform(engine::Ref<engine::Transform>(model, &model.transform()));
    BodyPartsWrapper::MergeInto(*entity, {Anchor(BodyPart::Head, head), Anchor(BodyPart::Chest, chest)});
    // The second merge replaces the chest alone; the head anchor from the first one stays.
    BodyPartsWrapper::MergeInto(*entity, {Anchor(BodyPart::Chest, otherChest)});
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*entity, BodyPart::Chest),
              &otherChest.transform());
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*entity, BodyPart::Head),
              &head.transform());
    // No wrapper names this kind, so the entity's transform stands in although other anchors
    // exist.
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*entity, BodyPart::EntityUiPivot),
              &model.transform());
    // Within one wrapper the later entry wins too.
    BodyPartsWrapper::MergeInto(*entity, {Anchor(BodyPart::Head, chest), Anchor(BodyPart::Head, head)});
    EXPECT_EQ(BodyPartsComponentExtensions::GetEntityBodyPartTransform(*entity, BodyPart::Head),
              &head.transform());
}

TEST(BodyPartConfigTest, TheEnumNameDropsTheAssetSuffixes) {
    struct Case {
        const char* asset;
        const char* name;
    };
    // HeadBodyPartConfig loses both BodyPart and Config, while ChestConfig has only Config to
    // lose. A name without a suffix stays whole, and one made of nothing but suffixes becomes
    // empty.
    for (const Case& c : {Case{"HeadBodyPartConfig", "Head"}, Case{"ChestConfig", "Chest"},
                          Case{"WeaponHandler", "WeaponHandler"}, Case{"BodyPartConfig", ""}})
        EXPECT_EQ(BodyPartConfig::EnumNameOf(c.asset), c.name) << c.asset;
}

TEST(BodyPartConfigTest, TheRegistryFindsTheFirstConfigOfAKind) {
    auto first = std::make_shared<BodyPartConfig>();
    first->enumIntegerValue = static_cast<std::int32_t>(BodyPart::Head);
    // Runs after the integer is written and before the copy is made, so both configs carry the
    // same state.
    first->OnEnumableConfigUpdate();
    auto second = std::make_shared<BodyPartConfig>(*first);
    BodyPartRegistryConfig registry;
    registry.availableBodyParts = {first, second};
    // Both configs are of kind Head, so comparing addresses is what shows that the order in the
    // list decides.
    EXPECT_EQ(registry[BodyPart::Head], first.get());
    EXPECT_EQ(registry[BodyPart::Chest], nullptr);
    // A fixed seed gives the same draws on each run, so the inequality at the end cannot fail by
    // chance.
    engine::Random random(8);
    first->RandomizeEnumIntegerValue(random);
    const std::int32_t drawn = first->enumIntegerValue;
    first->RandomizeEnumIntegerValue(random);
    EXPECT_NE(first->enumIntegerValue, drawn);
}

} // namespace
} // namespace Ostrel
