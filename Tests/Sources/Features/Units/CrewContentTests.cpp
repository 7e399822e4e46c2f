// The crew, the captain and the hidden objects of the real content, as the
// second level brings them in.

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/UiPointerDriver.h"
#include "Sources/Features/BodyParts/BodyPartsWrapper.h"
#include "Sources/Features/HiddenObjects/HiddenObjectTypes.h"
#include "Sources/Features/HiddenObjects/Views/HiddenObjectViews.h"
#include "Sources/Features/Units/Views/CrewAnimationViews.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Support/BootedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

// Each test starts with the real content booted and the second level, index 1, being played. A
// failed ASSERT in SetUp keeps the test body from running, so the bodies need not check the boot
// again.
class CrewContentTest : public ::testing::Test, protected Testing::BootedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot(OSTREL_CONTENT_DIR, 3));
        ASSERT_TRUE(PlayLevel(1));
    }

    // Each anchor must exist and differ from the entity's own root transform, so a lookup that
    // merely hands back the root fails. An ASSERT here leaves only this helper; the calling test
    // goes on.
    static void ExpectAnchors(GameEntity& entity, const std::string& who) {
        ASSERT_TRUE(entity.hasBodyParts()) << who;
        for (BodyPart part : {BodyPart::Chest, BodyPart::Head, BodyPart::EntityUiPivot}) {
            engine::Transform* anchor =
                BodyPartsComponentExtensions::GetEntityBodyPartTransform(entity, part);
            ASSERT_NE(anchor, nullptr) << who;
            EXPECT_NE(anchor, entity.transform().instance.Get())
                << who << ": an anchor of its own, not the root";
        }
    }
};

TEST_F(CrewContentTest, TheCaptainCarriesItsNicknameAnchorsAndUltimateEffects) {
    GameEntity* captain = contexts.game().captainEntity();
    ASSERT_NE(captain, nullptr);
    ASSERT_TRUE(captain->hasNickname());
    EXPECT_FALSE(captain->nickname().value.empty()) << "drawn from the nickname rules";
    ExpectAnchors(*captain, "captain");
    engine::GameObject* object = captain->sceneObject().instance.Get();
    ASSERT_NE(object, nullptr);
    auto* animation = object->GetComponent<CaptainAnimationBehaviour>();
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation->ultimateAttackParticle.Get(), nullptr);
    EXPECT_NE(animation->ultimateReadyParticle.Get(), nullptr);
    EXPECT_NE(object->GetComponent<UnitAnimationBehaviour>(), nullptr);
    // The label is looked up by its path in the scene, so moving or renaming an object on that
    // path breaks this check. Its text must equal the name held by the entity.
    auto* label = engine::FindObjectByPath(runtime, "Ship/Captain/WorldUi/Nickname");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text(), captain->nickname().value);
    // No earlier count is subtracted, so warnings the sink still holds from the level load fail
    // the test as well.
    EXPECT_EQ(logSink->Count(engine::LogLevel::Warning) + logSink->Count(engine::LogLevel::Error), 0u);
}

TEST_F(CrewContentTest, EveryUnitAnimatesItsModelAndOnlyTheCookHasAHealParticle) {
    for (const char* kind :
         {"Axolotl", "Frog", "Mouse", "Duck", "Sharpshooter", "Bomber", "Cook", "Bard", "Chiefmate"}) {
        engine::GameObject& unit = host->scenes().Template(std::string("Templates/Units/") + kind);
        auto* animation = unit.GetComponent<UnitAnimationBehaviour>();
        ASSERT_NE(animation, nullptr) << kind;
        EXPECT_NE(animation->view.Get(), nullptr) << kind;
        // Comparing two truth values checks both directions at once: the Cook without a particle
        // fails, and so does another kind with one.
        EXPECT_EQ(animation->healParticle.Get() != nullptr, std::string(kind) == "Cook") << kind;
        EXPECT_NE(unit.GetComponent<BodyPartsWrapper>(), nullptr) << kind;
    }
    // The templates were only inspected so far; this request makes a real unit, and one step must
    // be enough for it to exist.
    contexts.game().CreateEntity()->isSpawnUnitRequest(true);
    runtime.Step(kFrame);
    auto units = contexts.game().GetGroup(GameMatcher::Unit()).GetEntities();
    ASSERT_EQ(units.size(), 1u);
    ExpectAnchors(*units.front(), "a bought unit");
}

TEST_F(CrewContentTest, TheLevelHidesOneObjectOfEachKindOnTheHiddenObjectsLayer) {
    const int layer = runtime.layers().NameToLayer("HiddenObjects");
    int coins = 0;
    int potions = 0;
    int explosions = 0;
    for (GameEntity* entity : contexts.game().GetGroup(GameMatcher::HiddenObject()).GetEntities()) {
        engine::GameObject* object = entity->sceneObject().instance.Get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->layer(), layer) << object->name();
        auto* view = object->GetComponent<HiddenObjectView>();
        ASSERT_NE(view, nullptr) << object->name();
        // The template found is thrown away; what counts is that the effect name stored in the
        // view resolves without an exception.
        EXPECT_NO_THROW(static_cast<void>(host->scenes().Template(view->onDestroyEffect))) << object->name();
        const HiddenObjectConfig* config = entity->hiddenObject().config.get();
        // The config's runtime type tells the kinds apart. A config of a further type would match
        // no branch and go uncounted, so a new kind needs its own branch and counter here.
        if (const auto* money = dynamic_cast<const HiddenSoftCurrencyConfig*>(config)) {
            EXPECT_EQ(money->amount, 15);
            ++coins;
        } else if (const auto* potion = dynamic_cast<const HiddenHealPotionConfig*>(config)) {
            EXPECT_EQ(potion->hpToRestore, 1);
            ++potions;
        } else if (const auto* explosion = dynamic_cast<const HiddenExplosionConfig*>(config)) {
            EXPECT_EQ(explosion->range, 5);
            EXPECT_EQ(explosion->damage, 30);
            ++explosions;
        }
    }
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(potions, 1);
    EXPECT_EQ(explosions, 1);
}

} // namespace
} // namespace Ostrel
