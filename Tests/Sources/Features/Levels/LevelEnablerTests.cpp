/*
 * Tests the components that show or hide a target object depending on the loaded level or zone.
 * AddEnabler builds such a component in the core scene of a booted game, sets its fields and
 * injects it, at which point it takes its first state. The tests then load levels through the
 * fixture and read the target's active flag after each load. Further cases cover a delayed change
 * that outlasts a context reset and an enabler destroyed before a load.
 */
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Levels/Views/LevelEnablers.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

namespace Ostrel {
namespace {

using Testing::LevelFlowTest;

class LevelEnablerTest : public LevelFlowTest {
protected:
    // The core scene must be loaded, so Boot has to run before this or AddEnabler is used.
    engine::DiContainer& Core() { return *host_->scenes().ContainerOf("Core"); }

    // An enabler in the core scene switching a child of its object.
    template <typename TEnabler>
    TEnabler& AddEnabler(const std::function<void(TEnabler&)>& configure = {}) {
        engine::GameObject& object = runtime_.CreateGameObject("Enabler", host_->scenes().FindLoaded("Core"));
        engine::GameObject& target = runtime_.CreateGameObject("Target", host_->scenes().FindLoaded("Core"));
        // As a child the target would be destroyed along with the enabler's object; a test that
        // needs it longer has to detach it first.
        target.transform().SetParent(&object.transform());
        auto& enabler = object.AddComponent<TEnabler>();
        enabler.mode = MonoEnabler::Mode::SceneObject;
        enabler.objectToEnable = engine::Ref<engine::GameObject>(&target);
        if (configure)
            configure(enabler);
        // Injection comes after the fields are set because the enabler works out its first state
        // there; a level number set later would count from the next load on.
        Core().Inject(enabler);
        return enabler;
    }
    // Reads the target's own flag, which does not depend on whether its parent is active.
    static bool Shown(const MonoEnabler& enabler) { return enabler.objectToEnable.Get()->activeSelf(); }
    float Now() { return Core().Resolve<TimerService>().UnscaledTime(); }
};

TEST_F(LevelEnablerTest, EnableOnLevelShowsFromItsAbsoluteLevelNumberOn) {
    Boot();
    Progress(1, 2);
    struct Case {
        int levelNumber;
        int zone, level; // absolute number: zone * 3 + level + 1
        bool shown;
    };
    // The enabler's level number is a threshold and not an exact match: 3 stays hidden on 0/1,
    // which is number 2, and shows on 0/2, number 3, and on 1/0, number 4.
    auto& below = AddEnabler<EnableOnLevel>([](EnableOnLevel& e) { e.levelNumber = 3; });
    auto& always = AddEnabler<EnableOnLevel>();
    EXPECT_FALSE(Shown(below)) << "hidden while no level is loaded";
    EXPECT_FALSE(Shown(always)) << "hidden while no level is loaded";
    for (const Case& c : {Case{3, 0, 1, false}, Case{3, 0, 2, true}, Case{3, 1, 0, true}, Case{0, 0, 0, true},
                          Case{5, 1, 0, false}, Case{5, 1, 1, true}}) {
        // Set before the load, since the load is what makes the enabler compare again. For the
        // last case 1/1 is 1 * 3 + 1 + 1 = 5, which reaches the threshold of 5.
        below.levelNumber = c.levelNumber;
        Load(c.zone, c.level);
        EXPECT_EQ(Shown(below), c.shown) << c.levelNumber << " at " << c.zone << "/" << c.level;
        EXPECT_TRUE(Shown(always)) << "level number 0 shows on every track level";
    }

    // One made while a level is loaded takes its state at once.
    auto& late = AddEnabler<EnableOnLevel>([](EnableOnLevel& e) { e.levelNumber = 5; });
    // The loop ended on 1/1, number 5, so a threshold of 5 is just met without another load.
    EXPECT_TRUE(Shown(late));
    auto& inverted = AddEnabler<EnableOnLevel>([](EnableOnLevel& e) {
        e.levelNumber = 5;
        e.disableInstead = true;
    });
    // The same condition holds as for the enabler above, but the result is turned round.
    EXPECT_FALSE(Shown(inverted));
}

// A standalone level belongs to no track, so its number depends on whether a zone was loaded
// earlier. The same standalone config is loaded three times: first with no zone, then twice after
// a track level has left zone 1 behind.
TEST_F(LevelEnablerTest, EnableOnLevelWithoutAZoneStaysHidden) {
    Boot();
    auto& enabler = AddEnabler<EnableOnLevel>();
    auto standalone = std::make_shared<LevelConfig>();
    standalone->sceneName = "Level03";
    const auto loadStandalone = [&] {
        Levels().RequestLevelLoad(standalone);
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
        // Makes sure the standalone config itself is loaded, as the checks after it would mean
        // nothing on a track level.
        ASSERT_EQ(contexts_.meta().loadedLevel().value, standalone);
    };
    loadStandalone();
    ASSERT_FALSE(contexts_.meta().hasLoadedZone());
    EXPECT_FALSE(Shown(enabler)) << "a level of no track has no number";

    // Once a zone was loaded it stays: a foreign level counts as the zone's first.
    Load(1, 1);
    ASSERT_TRUE(Shown(enabler));
    enabler.levelNumber = 4;
    loadStandalone();
    EXPECT_TRUE(Shown(enabler)) << "zone 1's first level is number 4";
    enabler.levelNumber = 5;
    loadStandalone();
    EXPECT_FALSE(Shown(enabler));
}

// Zones are listed as the track's own config objects. The loads go into the zone, out and in
// again, so both showing and hiding are seen as changes.
TEST_F(LevelEnablerTest, EnableOnZoneShowsWhileOneOfItsZonesIsLoaded) {
    Boot();
    auto& secondZone =
        AddEnabler<EnableOnZone>([&](EnableOnZone& e) { e.zones = {TrackConfig()->zones[1]}; });
    auto& none = AddEnabler<EnableOnZone>();
    EXPECT_FALSE(Shown(secondZone)) << "hidden while no zone is loaded";
    struct Case {
        int zone;
        bool shown;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{1, true}}) {
        Load(c.zone, 0);
        EXPECT_EQ(Shown(secondZone), c.shown) << c.zone;
        EXPECT_FALSE(Shown(none)) << "no zone listed: never shown";
    }
    auto& late = AddEnabler<EnableOnZone>([&](EnableOnZone& e) {
        e.zones = {TrackConfig()->zones[0], TrackConfig()->zones[1]};
    });
    EXPECT_TRUE(Shown(late)) << "made while a listed zone is loaded";
}

TEST_F(LevelEnablerTest, AChangePendingWhenTheLoadResetsTheGameContextStillApplies) {
    Boot();
    constexpr float kDelay = 3.0f;
    auto& enabler = AddEnabler<EnableOnZone>([&](EnableOnZone& e) {
        e.zones = {TrackConfig()->zones[1]};
        e.stateChangeDelay = kDelay;
    });
    Frames(1);
    // Hiding at injection waits its delay too.
    ASSERT_TRUE(Shown(enabler));
    // Half a second of slack on top of the delay leaves room for the frames between injection and
    // the change.
    ASSERT_TRUE(StepUntil([&] { return !Shown(enabler); }, kDelay + 0.5f));

    // The zone is set as the load starts; the load resets the game context,
    // which ends every timer of it, before the change is due.
    int resets = 0;
    bool shownAtReset = true;
    // The handler refers to locals of this test, so the connection is scoped; declared after them,
    // it is cut before they go.
    engine::ScopedConnection counting =
        Core().Resolve<ContextService>().onContextResetDone.Connect([&](ecs::ContextBase& context) {
            if (&context == &contexts_.game()) {
                ++resets;
                shownAtReset = Shown(enabler);
            }
        });
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 1, 0));
    Frames(1);
    ASSERT_TRUE(contexts_.meta().hasLoadedZone());
    // The delay counts from the frame in which the zone was set, not from the end of the load.
    const float due = Now() + kDelay;
    // The load has 2.5 of the 3 seconds to finish. If it took longer, the checks below could no
    // longer tell a change that survived the reset from one made after it.
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, kDelay - 0.5f)) << "the load ends before the change";
    ASSERT_TRUE(contexts_.meta().hasLoadedLevel());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(shownAtReset) << "the change was still pending at the reset";
    EXPECT_FALSE(Shown(enabler)) << "not due yet";
    ASSERT_TRUE(StepUntil([&] { return Shown(enabler); }, kDelay));
    // Two frames, 1/15 of a second, are allowed because the clock moves in whole frames.
    EXPECT_NEAR(Now(), due, 2 * Testing::kFrame);
}

// The default enabler shows its target on every track level, so a call that still reached it would
// turn the target on again at the load.
TEST_F(LevelEnablerTest, ADestroyedEnablerIsNoLongerCalled) {
    Boot();
    auto& enabler = AddEnabler<EnableOnLevel>();
    engine::GameObject& target = *enabler.objectToEnable.Get();
    target.transform().SetParent(nullptr); // outlives the enabler
    runtime_.Destroy(enabler.gameObject());
    // Gives the runtime a frame to carry out the destruction before the target is switched off by
    // hand.
    Frames(1);
    target.SetActive(false);
    Load(0, 0);
    EXPECT_FALSE(target.activeSelf());
}

} // namespace
} // namespace Ostrel
