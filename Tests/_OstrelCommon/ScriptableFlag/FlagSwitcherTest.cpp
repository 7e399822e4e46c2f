/*
 * Checks that a switcher's object is active or inactive according to whether one of its listed
 * flags is among the active flags it is given. Each case makes a new object, fills in the
 * switcher's fields, binds a list of active flags in a container and injects it. The result is
 * read straight after injection, with no engine step in between.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/ScriptableFlag/ScriptableFlag.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

TEST(FlagSwitcher, ActivityFollowsWhetherAListedFlagIsOn) {
    ScriptableFlag night;
    ScriptableFlag storm;
    // This flag is switched on in one case but is not in the switcher's list, so it must have no
    // effect.
    ScriptableFlag unlisted;
    struct Case {
        FlagSwitcher::Behavior behavior;
        std::vector<ScriptableFlag*> on;
        bool active;
    };
    const Case cases[] = {
        {FlagSwitcher::Behavior::ActiveIfFlags, {&storm}, true},
        {FlagSwitcher::Behavior::ActiveIfFlags, {&unlisted}, false},
        {FlagSwitcher::Behavior::ActiveIfFlags, {}, false},
        {FlagSwitcher::Behavior::InactiveIfFlags, {}, true}, // no listed flag on: stays active
        {FlagSwitcher::Behavior::InactiveIfFlags, {&night}, false},
    };
    engine::Runtime runtime;
    for (const Case& c : cases) {
        engine::GameObject& object = runtime.CreateGameObject("Switched");
        FlagSwitcher& switcher = object.AddComponent<FlagSwitcher>();
        switcher.behavior = c.behavior;
        switcher.flags = {engine::AssetRef<ScriptableFlag>(&night), engine::AssetRef<ScriptableFlag>(&storm)};
        ActiveFlags active;
        for (ScriptableFlag* flag : c.on) {
            active.list.emplace_back(flag);
        }
        // Each case gets its own container because the bound flags differ, and it is built before
        // the injection.
        auto container = engine::DiContainer::Create("scene");
        container->Bind<ActiveFlags>().FromInstance(active);
        container->Build();
        container->Inject(switcher);
        EXPECT_EQ(object.activeSelf(), c.active) << static_cast<int>(c.behavior) << " with " << c.on.size();
    }
}

} // namespace
} // namespace Ostrel::Common
