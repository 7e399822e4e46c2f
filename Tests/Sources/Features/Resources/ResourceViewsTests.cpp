// The currency views over the two stores, as their events reach them.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Resources/Views/ResourceLabels.h"
#include "Sources/Features/Resources/Views/ResourceParticleSpawnerBehaviour.h"
#include "Sources/Features/Resources/Views/ResourcePurchaseViews.h"
#include "Sources/Features/Ui/Widgets/ValueLabels.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Utils/Math/IntUtils.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

constexpr ResourceType kSoft = ResourceType::SoftCurrency;
constexpr ResourceType kHard = ResourceType::HardCurrency;
constexpr float kFrame = 0.05f;
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

// Bases are destroyed in reverse order, so BridgeWorld goes before TweensOutliveTheEngine.
// Swapping the two would reverse that.
class ResourceViewsTest : public ::testing::Test,
                          protected Testing::TweensOutliveTheEngine,
                          protected Testing::BridgeWorld {
protected:
    ResourceViewsTest() { runtime.log().AddSink(logSink_); }

    // Not part of the constructor, because one test needs views that are initialised before the
    // stores exist. Tests that read or change amounts call it first.
    void StoresExist() { ResourcesInitSystem(contexts).Initialize(); }
    // A change to a store reaches the listening views only when the event systems run, so a test
    // calls this between the change and the check.
    void Deliver() { events_.Execute(); }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    PersistentResourcesService persistent_{contexts};
    RoundResourcesService round_{contexts};
    // Built on the contexts of the base class, which therefore exist before it and outlive it.
    MetaEventSystems events_{contexts};
};

// Neither label is given a type, so the test also relies on soft currency being what they show by
// default. The amounts differ, 40 and 7, to show that the persistent and the round store are kept
// apart.
TEST_F(ResourceViewsTest, CountersMadeBeforeTheStoresShowZeroAndCatchUpOnTheFirstChange) {
    engine::GameObject& object = runtime.CreateGameObject("Counters");
    auto& text = object.AddComponent<engine::TextLabel>();
    object.AddComponent<SimpleValueLabel>();
    auto& counter = object.AddComponent<PersistentResourceLabel>();
    counter.Init(contexts, persistent_);
    engine::GameObject& roundObject = runtime.CreateGameObject("RoundCounter");
    auto& roundText = roundObject.AddComponent<engine::TextLabel>();
    roundObject.AddComponent<SimpleValueLabel>();
    auto& roundCounter = roundObject.AddComponent<RoundResourceLabel>();
    roundCounter.Init(contexts, round_);
    runtime.Step(kFrame);
    EXPECT_EQ(text.text(), "0");
    EXPECT_EQ(roundText.text(), "0");

    StoresExist();
    persistent_.Add(kSoft, 40);
    round_.Add(kSoft, 7);
    // Added last on purpose: a label that took whichever amount changed most recently would read
    // 3.
    persistent_.Add(kHard, 3); // another currency: the counter shows its own
    Deliver();
    EXPECT_EQ(text.text(), "40");
    EXPECT_EQ(roundText.text(), "7");
}

TEST_F(ResourceViewsTest, ACounterHearsNothingOnceDestroyed) {
    StoresExist();
    engine::GameObject& object = runtime.CreateGameObject("Counter");
    object.AddComponent<engine::TextLabel>();
    object.AddComponent<SimpleValueLabel>();
    object.AddComponent<PersistentResourceLabel>().Init(contexts, persistent_);
    runtime.Step(kFrame);
    runtime.Destroy(object);
    runtime.Step(kFrame);
    persistent_.Add(kSoft, 5);
    Deliver(); // would call into the destroyed view
    // The listener group must be empty as well, which shows that the label removed its
    // registration instead of leaving an entity that still refers to it.
    EXPECT_TRUE(
        contexts.meta().GetGroup(MetaMatcher::AnyPersistentResourcesListener()).GetEntities().empty());
}

TEST_F(ResourceViewsTest, TheRewardLabelShowsTheAmountPaidAtTheEndOfTheLevel) {
    engine::GameObject& object = runtime.CreateGameObject("Reward");
    engine::GameObject& child = runtime.CreateGameObject("Text");
    // The text component sits on a child object, so the reward label has to look below its own
    // object to find it.
    child.transform().SetParent(&object.transform());
    auto& text = child.AddComponent<engine::TextLabel>();
    object.AddComponent<EndLevelRewardLabel>().Init(contexts);
    contexts.meta().ReplaceEndLevelReward(Resource(kSoft, 25));
    Deliver();
    EXPECT_EQ(text.text(), "25");
}

// A receiver for the button's purchase event. The event is given the counter's address, so the
// counter has to live until the last click.
struct PurchaseCounter {
    void Count() { ++purchases; }
    int purchases = 0;
};

class PriceViewsTest : public ResourceViewsTest {
protected:
    // Only soft currency gets an asset here; hard currency is left out for the test of plain
    // digits. The list is filled before a label exists because the registry remembers misses, and
    // a lookup made earlier would hide the asset for good.
    PriceViewsTest() {
        StoresExist();
        auto soft = std::make_shared<ResourceConfig>();
        soft->resourceType = kSoft;
        soft->format = "{0} gold";
        registry_.availableResources = {soft};
    }
    ResourcePriceLabel& PriceLabel() {
        engine::GameObject& object = runtime.CreateGameObject("Price");
        object.AddComponent<engine::TextLabel>();
        auto& label = object.AddComponent<ResourcePriceLabel>();
        label.Init(contexts, registry_, persistent_);
        return label;
    }
    static const engine::TextLabel& TextOf(const ResourcePriceLabel& label) {
        return *label.gameObject().GetComponent<engine::TextLabel>();
    }

    ResourcesRegistryConfig registry_;
};

TEST_F(PriceViewsTest, APriceReadsInItsCurrencysFormatAndTurnsRedWhenItCannotBePaid) {
    ResourcePriceLabel& label = PriceLabel();
    // A default Resource stands for no price and clears the text, so no zero is shown.
    label.SetPrice(Resource());
    EXPECT_EQ(TextOf(label).text(), "") << "no price";

    struct Case {
        int owned;
        glm::vec4 color;
    };
    // The price is 10: owning 9 turns it red, while exactly 10 is enough and stays white, as does
    // 11. The amount is set before SetPrice and nothing is delivered, so the colour comes from
    // SetPrice reading the store.
    for (const Case& c : {Case{9, kRed}, Case{10, glm::vec4(1.0f)}, Case{11, glm::vec4(1.0f)}}) {
        persistent_.Set(kSoft, c.owned);
        label.SetPrice(Resource(kSoft, 10));
        EXPECT_EQ(TextOf(label).text(), "10 gold");
        EXPECT_EQ(TextOf(label).color, c.color) << c.owned << " owned";
    }
    // The price is not set again here. The label still holds 10 and must compare it with the new 2
    // when the event arrives.
    persistent_.Set(kSoft, 2);
    Deliver();
    EXPECT_EQ(TextOf(label).color, kRed) << "a change of the store redraws it";
}

TEST_F(PriceViewsTest, ACurrencyWithoutAnAssetShowsPlainDigitsAndLargePricesAreShortened) {
    ResourcePriceLabel& label = PriceLabel();
    label.SetPrice(Resource(kHard, 12));
    EXPECT_EQ(TextOf(label).text(), "12");
    label.SetPrice(Resource(kSoft, 12345));
    // The expected text goes through the same formatter, so the test fixes that prices are
    // shortened and then put into the currency's format, but not how the short form looks.
    EXPECT_EQ(TextOf(label).text(), IntUtils::ToFormattedPrice(12345) + " gold");
}

TEST_F(PriceViewsTest, APurchaseThatCannotBePaidChangesNothingAndTellsNoOne) {
    engine::GameObject& object = runtime.CreateGameObject("Buy");
    auto& button = object.AddComponent<PurchaseButton>();
    button.Init(persistent_);
    // The label is attached before SetPrice, because the button passes its price on to it.
    button.priceLabel = &PriceLabel();
    PurchaseCounter counter;
    button.onPurchased.Add({&counter, &PurchaseCounter::Count});
    // A reference, so the checks below see the count as it changes.
    const int& purchases = counter.purchases;

    // One short of the price: the click must neither take the 9 nor raise the event.
    persistent_.Set(kSoft, 9);
    button.SetPrice(Resource(kSoft, 10));
    EXPECT_EQ(button.priceLabel->price(), Resource(kSoft, 10));
    button.OnClick();
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(persistent_.GetAmount(kSoft), 9);

    // The price of 10 set earlier still applies. No events are delivered before the click, so the
    // button has to decide by the store's current amount and not by what the label last drew.
    persistent_.Set(kSoft, 10);
    button.OnClick();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(persistent_.GetAmount(kSoft), 0) << "an exact purchase leaves nothing";
}

TEST_F(ResourceViewsTest, PressingTheDeveloperAidAddsItsDelta) {
    StoresExist();
    engine::GameObject& object = runtime.CreateGameObject("Chest");
    auto& aid = object.AddComponent<OnClickPersistentResourceAddBehaviour>();
    aid.Init(persistent_);
    aid.type = kHard;
    aid.delta = 15;
    // The aid reacts to the press itself, with no release or click needed. Two presses of 15 give
    // 30.
    aid.OnPointerDown(engine::PointerEventData());
    aid.OnPointerDown(engine::PointerEventData());
    EXPECT_EQ(persistent_.GetAmount(kHard), 30);
}

class ParticleSpawnerTest : public ResourceViewsTest {
protected:
    // The template is inactive, yet its copies must come out active, since Flying counts active
    // objects. Its scale of 0.5 lets a test check that copies keep it. The spawner's own position
    // is the destination for types without a target.
    ParticleSpawnerTest() {
        particle_.SetActive(false);
        particle_.transform().SetLocalScale(glm::vec3(0.5f));
        spawnerObject_.transform().SetPosition({500, 1800, 0});
    }
    // The template and the flight time of 0.9 seconds are set before Init, which also publishes
    // the spawner in the meta context unless another one is there already.
    ResourceParticleSpawnerBehaviour& Spawner(engine::GameObject& object) {
        auto& spawner = object.AddComponent<ResourceParticleSpawnerBehaviour>();
        spawner.particleTemplate = &particle_;
        spawner.time = 0.9f;
        spawner.Init(contexts, pool_, tweens);
        return spawner;
    }
    void Run(float seconds) {
        // Adding 0.05 repeatedly drifts a little, so the loop ends slightly early to avoid an
        // extra frame: Run(0.3) makes 6 frames, with t going from 0 to about 0.25. The runtime and
        // the tweens advance by the same amount in each.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            runtime.Step(kFrame);
            tweens.Update(kFrame, kFrame);
        }
    }
    // Particles in flight are the active children of the spawner's object. A pooled one is
    // inactive and drops out of the list.
    std::vector<engine::GameObject*> Flying() const {
        std::vector<engine::GameObject*> flying;
        for (engine::Transform* child : spawnerObject_.transform().children())
            if (child->gameObject().activeSelf())
                flying.push_back(&child->gameObject());
        return flying;
    }

    engine::GameObject& particle_ = runtime.CreateGameObject("Coin");
    engine::GameObject& spawnerObject_ = runtime.CreateGameObject("Spawner");
    // The pool is built from this service, so it must be declared after it; it is then also
    // destroyed first.
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
};

TEST_F(ParticleSpawnerTest, ParticlesOfATypeWithoutTargetFlyToTheSpawnerAndArePooledAfterTheirTime) {
    ResourceParticleSpawnerBehaviour& spawner = Spawner(spawnerObject_);
    engine::GameObject& hardCounter = runtime.CreateGameObject("HardCounter");
    hardCounter.transform().SetPosition({100, 100, 0});
    // The one target belongs to hard currency, so soft particles have nowhere of their own to go
    // and must head for the spawner at (500, 1800), not for (100, 100).
    spawner.targets = {{engine::Ref<engine::GameObject>(hardCounter), kHard}};
    ASSERT_TRUE(contexts.meta().hasResourceParticleSpawner());

    // Reached the way the game reaches it: through the meta component.
    contexts.meta().resourceParticleSpawner().instance->Spawn(kSoft, 5, {300, 400}, 20.0f);
    std::vector<engine::GameObject*> flying = Flying();
    ASSERT_EQ(flying.size(), 5u);
    for (engine::GameObject* coin : flying) {
        // Particles start scattered within 20 pixels of the given point; the small margin is for
        // rounding.
        EXPECT_LE(glm::distance(glm::vec2(coin->transform().position()), glm::vec2(300, 400)), 20.0f + 1e-3f);
        EXPECT_EQ(coin->transform().localScale(), glm::vec3(0.5f));
    }
    // The destination lies far above, at y 1800, so being below 380, under the lowest possible
    // start, can only be the drop at the beginning of the flight.
    Run(0.3f);
    EXPECT_LT(flying[0]->transform().position().y, 400.0f - 20.0f) << "they drop first";
    // Now 0.85 of the 0.9 seconds have passed: nothing has been pooled yet, and the particle is
    // already close to the spawner's x.
    Run(0.55f);
    EXPECT_EQ(Flying().size(), 5u) << "still flying just before their time";
    EXPECT_NEAR(flying[0]->transform().position().x, 500.0f, 40.0f);
    // At 0.95 seconds the flight is over. The five particles are idle in the pool, ready for
    // reuse, and none still counts as spawned.
    Run(0.1f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    EXPECT_EQ(pool_.IdleCount(particle_), 5u);
}

TEST_F(ParticleSpawnerTest, TheLastTargetOfTheTypeIsTheDestination) {
    ResourceParticleSpawnerBehaviour& spawner = Spawner(spawnerObject_);
    engine::GameObject& first = runtime.CreateGameObject("First");
    engine::GameObject& last = runtime.CreateGameObject("Last");
    first.transform().SetPosition({100, 100, 0});
    last.transform().SetPosition({900, 1500, 0});
    // Both entries are for soft currency, and the later one decides the destination.
    spawner.targets = {{engine::Ref<engine::GameObject>(first), kSoft},
                       {engine::Ref<engine::GameObject>(last), kSoft}};
    spawner.Spawn(kSoft, 1, {300, 400}, 0.0f);
    // The pointer is taken while the coin flies, because Flying no longer lists it once it has
    // landed. Pooling leaves its position alone, so the landing point can still be read.
    engine::GameObject* coin = Flying().at(0);
    Run(0.9f);
    ASSERT_FALSE(coin->activeSelf()) << "landed and pooled";
    EXPECT_NEAR(coin->transform().position().x, 900.0f, 1e-2f);
    EXPECT_NEAR(coin->transform().position().y, 1500.0f, 1e-2f);
}

TEST_F(ParticleSpawnerTest, ASecondSpawnerIsRefusedAndTheFirstWithdrawsWhenDestroyed) {
    ResourceParticleSpawnerBehaviour& first = Spawner(spawnerObject_);
    engine::GameObject& other = runtime.CreateGameObject("OtherSpawner");
    // The first spawner stays published. The newcomer is turned away with a log message and does
    // not replace it.
    ResourceParticleSpawnerBehaviour& second = Spawner(other);
    EXPECT_TRUE(first.IsPublished());
    EXPECT_FALSE(second.IsPublished());
    EXPECT_TRUE(logSink_->ContainsFrom(ResourceParticleSpawnerBehaviour::kLogSource, "second"));
    // Destroying the refused spawner must not remove the component, which belongs to the first
    // one. Only the destruction of the published spawner clears it.
    runtime.Destroy(other);
    runtime.Step(kFrame);
    EXPECT_TRUE(first.IsPublished()) << "the refused one takes nothing away";
    runtime.Destroy(spawnerObject_);
    runtime.Step(kFrame);
    EXPECT_FALSE(contexts.meta().hasResourceParticleSpawner());
}

} // namespace
} // namespace Ostrel
