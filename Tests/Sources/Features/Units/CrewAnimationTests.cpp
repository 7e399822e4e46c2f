// Crew and captain models as their objects carry them: scale-in, hit punch,
// heal particle, attack lunge, and the captain's ultimate effects.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Perks/PerkConfig.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Views/CrewAnimationViews.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.05f;

// Base classes are destroyed in reverse order, so the first one listed, which by its name keeps
// the tweens, goes after the world that holds the engine objects.
class CrewAnimationTest : public ::testing::Test,
                          protected Testing::TweensOutliveTheEngine,
                          protected Testing::BridgeWorld {
protected:
    CrewAnimationTest() { timer_.Start(); }

    // A crew object: root with bridge and animation, a model and a heal particle under it.
    UnitAnimationBehaviour& Unit() {
        // The view gets its model, particle and tweens before any frame runs, since the first
        // frame already starts the scale-in. The particle neither starts by itself nor loops, so
        // if it is playing, the view has started it.
        root_ = &runtime.CreateGameObject("Cook");
        model_ = &runtime.CreateGameObject("Model");
        model_->transform().SetParent(&root_->transform());
        AddBridge(*root_);
        auto& view = root_->AddComponent<UnitAnimationBehaviour>();
        view.view = model_;
        heal_ = &model_->AddComponent<engine::ParticleSystem>();
        heal_->playOnAwake = false;
        heal_->looping = false;
        heal_->duration = 0.2f;
        heal_->startLifetime = 0.2f;
        view.healParticle = heal_;
        view.SetTweens(&tweens);
        return view;
    }

    // Dereferences without a check, so at least one frame must have run to give the object its
    // entity.
    GameEntity& EntityOf(engine::GameObject& root) {
        return *root.GetComponent<SceneObjectEntity>()->entity();
    }

    // The order matters: the engine step updates the views, then the clock advances, then events
    // reach their listeners, and tweens move last. A tween started by an event therefore already
    // advances in the same frame.
    void Frame() {
        runtime.Step(kFrame);
        timer_.Update(kFrame);
        events_.Execute();
        tweens.Update(kFrame, kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Lets running tweens and particles finish so the next step starts from rest.
    void Settle() {
        tweens.Kill(&model_->transform(), true);
        heal_->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }

    GameEventSystems events_{contexts};
    FrameTimer timer_{runtime.time()};
    engine::GameObject* root_ = nullptr;
    engine::GameObject* model_ = nullptr;
    engine::ParticleSystem* heal_ = nullptr;
};

TEST_F(CrewAnimationTest, TheModelScalesInWhenItsEntityIsMadeAndAgainWhenThePoolHandsItOut) {
    Unit();
    for (int life = 0; life < 2; ++life) {
        // One frame into the growth the model must still be small; the ten frames after it bring
        // the total to 0.55 s, past the 0.5 s it takes.
        Frame();
        EXPECT_LT(model_->transform().localScale().x, 0.5f) << "life " << life << ": starts small";
        Frames(10);
        EXPECT_NEAR(model_->transform().localScale().x, 1.0f, 1e-4f)
            << "life " << life << ": grown after 0.5 s";
        // As the pool returns the object and hands it out again.
        auto* goe = root_->GetComponent<SceneObjectEntity>();
        goe->OnDestroy();
        root_->SetActive(false);
        root_->SetActive(true);
        goe->OnRecycle();
    }
}

TEST_F(CrewAnimationTest, AHitOrAnUnchangedHealthPunchesAndOnlyARiseHeals) {
    Unit();
    // Eleven frames outlast the scale-in, whose tween on the same transform would otherwise be
    // mistaken for a punch.
    Frames(11);
    GameEntity& unit = EntityOf(*root_);
    struct Case {
        int health;
        bool punched;
        bool healed;
    };
    // The first value is only remembered; a heal at full health (200 again) reads as a hit.
    for (const Case& step : {Case{150, false, false}, Case{120, true, false}, Case{170, false, true},
                             Case{200, false, true}, Case{200, true, false}, Case{0, true, false}}) {
        // Clears what the previous step started, so the two checks below see only the effect of
        // this health value.
        Settle();
        unit.ReplaceHealth(step.health);
        // Only events run here, with no tween update, so a punch is seen at the moment it starts.
        events_.Execute();
        EXPECT_EQ(tweens.IsTweening(&model_->transform()), step.punched) << "health " << step.health;
        EXPECT_EQ(heal_->isPlaying(), step.healed) << "health " << step.health;
    }
}

TEST_F(CrewAnimationTest, ThePooledCopyDoesNotTakeItsFirstHealthForAHeal) {
    Unit();
    Frames(11);
    // A low value on purpose: if it survived the recycling, the 100 set below would look like a
    // rise and play the heal.
    EntityOf(*root_).ReplaceHealth(10);
    events_.Execute();
    auto* goe = root_->GetComponent<SceneObjectEntity>();
    goe->OnDestroy();
    root_->SetActive(false);
    root_->SetActive(true);
    goe->OnRecycle();
    // The recycled object scales in again, so this too has to end before the check.
    Frames(11);
    Settle();
    EntityOf(*root_).ReplaceHealth(100);
    events_.Execute();
    EXPECT_FALSE(heal_->isPlaying()) << "a new life: 100 is the first health it sees";
}

TEST_F(CrewAnimationTest, EveryAttackLungesTheModelForwardAndBack) {
    Unit();
    Frames(11);
    GameEntity& unit = EntityOf(*root_);
    // The second stamp arrives while the model is at the far end of the first lunge. Reaching 0.75
    // again, and not 1.5, shows that the new lunge starts from the rest position and does not add
    // to the old one.
    for (float stamp : {1.0f, 1.1f}) {
        unit.ReplaceLastAttackTimestamp(stamp);
        events_.Execute();
        Frames(5); // a quarter of a second: the far end
        EXPECT_NEAR(model_->transform().localPosition().z, 0.75f, 1e-3f);
    }
    // Six more frames make 0.55 s since the second attack, enough for the way out and the way
    // back.
    Frames(6);
    EXPECT_NEAR(model_->transform().localPosition().z, 0.0f, 1e-4f) << "back where it was";
}

// Adds what the captain's ultimate depends on: a recharge of 30 s, the perk service and the
// feature lock. The feature stays locked until a test calls Unlock, so each test chooses whether
// readiness is possible at all.
class CaptainAnimationTest : public CrewAnimationTest {
protected:
    CaptainAnimationTest() {
        config_.ultimateRefreshTime = 30.0f;
        zoneList_->isDummy = true; // every feature unlocked
        features_.Init(featuresConfig_);
    }

    // The ready particle sits on a child object, apart from the attack particle on the root, and
    // neither starts by itself. The closing frame creates the entity that ReadyAfter writes to.
    CaptainAnimationBehaviour& Captain() {
        root_ = &runtime.CreateGameObject("Captain");
        AddBridge(*root_);
        auto& view = root_->AddComponent<CaptainAnimationBehaviour>();
        attack_ = &root_->AddComponent<engine::ParticleSystem>();
        engine::GameObject& readyObject = runtime.CreateGameObject("Ready");
        readyObject.transform().SetParent(&root_->transform());
        ready_ = &readyObject.AddComponent<engine::ParticleSystem>();
        for (engine::ParticleSystem* particles : {attack_, ready_})
            particles->playOnAwake = false;
        view.ultimateAttackParticle = attack_;
        view.ultimateReadyParticle = ready_;
        view.Init(config_, perks_, features_, timer_);
        Frame();
        return view;
    }
    // Loads a zone together with the list marked as a dummy, which is what opens the features;
    // before this call the ultimate counts as locked.
    void Unlock() { contexts.meta().ReplaceLoadedZone(std::make_shared<ZoneConfig>(), 0, zoneList_); }
    void Perk(PerkType type, float bonus) {
        auto perk = std::make_shared<PerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        auto item = std::make_shared<ItemConfig>();
        item->perkConfig = perk;
        contexts.game().CreateEntity()->AddActivePerk(item);
        // Keeps the test as an owner of the item while the perk entity is in use; the next case
        // clears the list.
        items_.push_back(item);
    }
    // Sets the captain's last attack `elapsed` seconds back and runs a frame (views update before the clock).
    bool ReadyAfter(float elapsed) {
        // The clock has barely started, so going 29.9 s back gives a negative stamp; only the
        // difference from the present time matters.
        EntityOf(*root_).ReplaceLastAttackTimestamp(timer_.ScaledTime() - elapsed);
        Frame();
        return ready_->isPlaying();
    }

    CaptainConfig config_;
    PerksService perks_{contexts};
    std::shared_ptr<ZoneList> zoneList_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig featuresConfig_;
    UnlockableFeatureService features_{contexts};
    engine::ParticleSystem* attack_ = nullptr;
    engine::ParticleSystem* ready_ = nullptr;
    std::vector<std::shared_ptr<ItemConfig>> items_;
};

TEST_F(CaptainAnimationTest, EveryUltimateRequestPlaysTheAttackParticle) {
    Captain();
    // The request is made on an entity of its own, not on the captain's, so the view must react to
    // requests from elsewhere in the game.
    contexts.game().CreateEntity()->isUltimateAttackRequest(true);
    events_.Execute();
    EXPECT_TRUE(attack_->isPlaying());
}

TEST_F(CaptainAnimationTest, TheReadyParticleFollowsTheBaseRechargeShortenedOnlyByItsPerk) {
    Unlock();
    Captain();
    struct Case {
        float perk; // 0: none
        float elapsed;
        bool ready;
    };
    // A perk below 1 counts as 1.
    for (const Case& c : {Case{0.0f, 29.9f, false}, Case{0.0f, 30.05f, true}, Case{0.6f, 29.9f, false},
                          Case{2.0f, 14.9f, false}, Case{2.0f, 15.05f, true}}) {
        // Removes the perks of the previous case, whose bonus would otherwise count in this one as
        // well.
        items_.clear();
        for (GameEntity* perk : contexts.game().GetGroup(GameMatcher::ActivePerk()).GetEntities())
            perk->Destroy();
        if (c.perk > 0.0f)
            Perk(PerkType::UltimateRefreshBoost, c.perk);
        EXPECT_EQ(ReadyAfter(c.elapsed), c.ready) << "perk " << c.perk << " after " << c.elapsed;
    }
    // The last case left the particle playing with the bonus of 2 active; without that, the stop
    // below would prove nothing.
    ASSERT_TRUE(ready_->isPlaying());
    // One second is far below the 15 s recharge, so a fresh attack has to turn the effect off
    // again.
    EXPECT_FALSE(ReadyAfter(1.0f)) << "fired: stopped";
    EXPECT_EQ(ready_->particleCount(), 0) << "and cleared";
}

TEST_F(CaptainAnimationTest, NothingIsReadyWhileTheUltimateIsLockedOrTheCaptainHasNeverAttacked) {
    Captain();
    // 100 s is well past the 30 s recharge, so only the lock can hold the particle back.
    EXPECT_FALSE(ReadyAfter(100.0f)) << "locked";
    Unlock();
    // The call to ReadyAfter above has set the timestamp. Taking it away leaves an unlocked
    // captain with no attack to count from, which must not read as a finished recharge.
    EntityOf(*root_).RemoveLastAttackTimestamp();
    Frames(2);
    EXPECT_FALSE(ready_->isPlaying()) << "no timestamp";
    EXPECT_TRUE(ReadyAfter(100.0f)) << "unlocked";
}

} // namespace
} // namespace Ostrel
