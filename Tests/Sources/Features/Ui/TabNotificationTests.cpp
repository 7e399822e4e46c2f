/*
 * Tests the badge that marks a tab while an upgrade can be bought and another panel is open.
 * Coins, upgrade levels and the current panel are changed through services and entities, and a
 * frame then carries the change to the badge as events. The tests read back whether the icon is
 * active, whether it pulses and how large it is.
 */
#include "Engine/Ui/Image.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Panels/Views/TabNotifications.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace Ostrel {
namespace {

// The captain tab's badge over a health track of one level at 30 and a
// damage track of one level at 50, with the captain and map panels.
class TabNotificationTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    TabNotificationTest() {
        ResourcesInitSystem(contexts).Initialize();
        upgradesConfig_.health = {{10.0f, 30}};
        upgradesConfig_.damage = {{5.0f, 50}};
        MetaContext& meta = contexts.meta();
        // Level -1 stands before the first entry of a track, so the next purchase is entry 0:
        // health for 30 coins, damage for 50.
        meta.ReplaceSimpleUpgradeMaxHealth(-1);
        meta.ReplaceSimpleUpgradeBaseDamage(-1);
        meta.ReplaceSimpleUpgradeAttackSpeed(0); // no track: counts as maxed
        for (int i = 0; i < 2; ++i) {
            panels_[i] = contexts.ui().CreateEntity();
            panels_[i]->isPanel(true);
            panels_[i]->AddIndex(i);
            panels_[i]->AddSmartReference(references_[i]);
        }
        engine::GameObject& tab = AddElement("Tab0");
        // The icon is a child of the tab, so it can be switched off while the object carrying the
        // badge component stays active.
        iconImage_ = &AddElement("Badge", &tab).AddComponent<engine::Image>();
        badge_ = &tab.AddComponent<CaptainUpgradeTabNotification>();
        badge_->icon = iconImage_;
        badge_->panelReference = references_[0];
        badge_->Init(contexts, tweens.manager(), upgrades_, persistent_);
        Frame();
    }
    // Makes the given panel the only current one; the badge belongs to panel 0. The frame is
    // needed because the badge learns of it through events.
    void Open(int panel) {
        for (int i = 0; i < 2; ++i)
            panels_[i]->isCurrentPanel(i == panel);
        Frame();
    }
    // Adds to the coins already held, so amounts within one test sum up.
    void Pay(int amount) {
        persistent_.Add(ResourceType::SoftCurrency, amount);
        Frame();
    }
    bool Shown() const { return iconImage_->gameObject().activeSelf(); }

    // Declared before upgrades_, which is built from it while the tracks are still empty; the
    // constructor body fills them afterwards.
    SimpleUpgradesConfig upgradesConfig_;
    PersistentResourcesService persistent_{contexts};
    SimpleUpgradesService upgrades_{contexts, upgradesConfig_, runtime.log()};
    std::shared_ptr<SmartReference> references_[2] = {std::make_shared<SmartReference>(),
                                                      std::make_shared<SmartReference>()};
    UiEntity* panels_[2] = {};
    engine::Image* iconImage_ = nullptr;
    CaptainUpgradeTabNotification* badge_ = nullptr;
};

TEST_F(TabNotificationTest, TheBadgePulsesWhileSomethingIsAffordableAwayFromItsPanel) {
    Open(1);
    EXPECT_FALSE(Shown()) << "no coins";
    struct Step {
        int pay;
        bool shown;
    };
    // The sums are 29, 30 and 50: one short of the health price, exactly the health price, then
    // enough for damage. Holding just the price counts as affordable.
    const Step steps[] = {{29, false}, {1, true}, {20, true}};
    for (const Step& step : steps) {
        Pay(step.pay);
        EXPECT_EQ(Shown(), step.shown) << step.pay;
        EXPECT_EQ(badge_->pulsing(), step.shown) << step.pay;
    }
    Frames(25);
    EXPECT_GT(iconImage_->transform().localScale().x, 1.0f) << "growing towards 1.5";
}

TEST_F(TabNotificationTest, TheBadgeNeverShowsOnTheOpenTab) {
    Open(1);
    Pay(100);
    ASSERT_TRUE(Shown());
    Open(0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(badge_->pulsing());
    Pay(100); // a coin change on the open tab keeps it hidden
    EXPECT_FALSE(Shown());
    // No coins arrive here, so the change of panel alone must bring the badge back.
    Open(1);
    EXPECT_TRUE(Shown());
}

TEST_F(TabNotificationTest, MaxedTracksShowNoBadgeWhateverTheCoins) {
    MetaContext& meta = contexts.meta();
    // Level 0 is the last entry of each one-level track, so nothing is left to buy and even 1000
    // coins must not light the badge.
    meta.ReplaceSimpleUpgradeMaxHealth(0);
    meta.ReplaceSimpleUpgradeBaseDamage(0);
    Open(1);
    Pay(1000);
    EXPECT_FALSE(Shown());
    Frames(60);
    EXPECT_FLOAT_EQ(iconImage_->transform().localScale().x, 1.0f) << "settled back to its own scale";
}

TEST_F(TabNotificationTest, ADestroyedBadgeHearsNothingMore) {
    Open(1);
    // The comparison below is exact, so nothing else may create or end a meta entity during the
    // frame that destroys the badge.
    const std::size_t metaBefore = contexts.meta().count();
    runtime.Destroy(badge_->gameObject());
    Frame();
    EXPECT_EQ(contexts.meta().count(), metaBefore - 2) << "its resources and state listeners are gone";
    Pay(100); // would reach the freed badge if it were still listening
    Open(0);
    EXPECT_EQ(contexts.ui().currentPanelEntity(), panels_[0]);
}

} // namespace
} // namespace Ostrel
