/*
 * Checks the window stack, its requests and the components that open or close windows. Opening or
 * closing creates a request entity, and the next fixed step applies it to the stack, the opened
 * flags and the events. Tests therefore issue requests, run frames and then compare the stack as a
 * string of window names from bottom to top. Several tests also check that no input entity is
 * left, since each request must be destroyed once handled, whether or not it had an effect.
 */
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Windows/Views/GameStateWindows.h"
#include "Sources/Features/Ui/Windows/Views/WindowButtons.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// Counts the opened and closed events of a window.
struct EventCounter {
    int opened = 0;
    int closed = 0;
    void Opened() { ++opened; }
    void Closed() { ++closed; }
};

class WindowTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // Creates a window on first use and returns the same one afterwards; indexing the map inserts
    // a null pointer for a new name. The callbacks keep pointers into counters_, which stay valid
    // because std::map does not move its elements when others are added.
    Window& Named(const std::string& name) {
        Window*& window = windows_[name];
        if (window == nullptr) {
            window = &AddWindow(name);
            window->opened.Add(Common::BetterEvent<>::Callback(&counters_[name], &EventCounter::Opened));
            window->closed.Add(Common::BetterEvent<>::Callback(&counters_[name], &EventCounter::Closed));
        }
        return *window;
    }
    // Joins the names from bottom to top, so "AB" means that B lies over A.
    std::string StackNames() {
        std::string names;
        for (UiEntity* entity : *contexts.ui().windowStack().value)
            names += entity->sceneObject().instance->name();
        return names;
    }
    std::string Current() {
        UiEntity* current = contexts.ui().currentWindowEntity();
        return current != nullptr ? current->sceneObject().instance->name() : "-";
    }
    // "+A" opens A, "-A" closes A; each list is one fixed step.
    void Apply(const std::vector<std::string>& requests) {
        // The first character selects the action and the rest is the window's name. All requests
        // are issued before the single frame, so they are handled in one step and their order
        // matters.
        for (const std::string& request : requests) {
            Window& window = Named(request.substr(1));
            request[0] == '+' ? window.Open() : window.Close();
        }
        Frame();
    }

    std::map<std::string, Window*> windows_;
    std::map<std::string, EventCounter> counters_;
};

TEST_F(WindowTest, TheStackFollowsOpensAndCloses) {
    // Both windows are made and stepped before the first request, so that their entities exist by
    // then.
    Named("A");
    Named("B");
    runtime.Step(kFrame);
    struct Case {
        std::vector<std::string> requests;
        std::string stack;
        std::string current;
    };
    // Each row starts from the stack that the row before it left. Closing A in "AB" takes it out
    // from under B, reopening A puts it on top as "BA", and the last row closes a window that is
    // already closed, which changes nothing.
    const Case steps[] = {
        {{"+A"}, "A", "A"},        {{"+B"}, "AB", "B"},     {{"-B"}, "A", "A"},
        {{"+B"}, "AB", "B"},       {{"-A"}, "B", "B"},      {{"+A"}, "BA", "A"},
        {{"+B", "+A"}, "BA", "A"}, {{"-A", "-B"}, "", "-"}, {{"-A"}, "", "-"},
    };
    for (const Case& step : steps) {
        Apply(step.requests);
        EXPECT_EQ(StackNames(), step.stack) << step.requests.front();
        EXPECT_EQ(Current(), step.current) << step.requests.front();
        for (UiEntity* stacked : *contexts.ui().windowStack().value)
            EXPECT_TRUE(stacked->isOpened());
    }
    // Reopening an open window raises no second opened event.
    EXPECT_EQ(counters_["A"].opened, 2);
    // A closes in the fifth and eighth rows; the close in the last row finds it closed and raises
    // no event.
    EXPECT_EQ(counters_["A"].closed, 2);
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(WindowTest, OpenAndCloseInOneStepEndClosedWithOnlyTheClosedEvent) {
    Window& window = Named("A");
    runtime.Step(kFrame);
    Apply({"+A", "-A"});
    EXPECT_FALSE(window.IsOpened());
    EXPECT_EQ(counters_["A"].opened, 0);
    // The close still raises its event although no opened event came before it, so listeners must
    // not expect the two to come in pairs.
    EXPECT_EQ(counters_["A"].closed, 1);
}

TEST_F(WindowTest, RequestsNamingNoWindowOrADestroyedOneChangeNothingAndAreDestroyed) {
    Window& a = Named("A");
    Window& doomed = Named("Doomed");
    runtime.Step(kFrame);
    Apply({"+A"});
    // Fetched while the object still exists; the requests below then name a window that is gone.
    UiEntity* gone = EntityOf(doomed.gameObject());
    runtime.DestroyImmediate(doomed.gameObject());
    // The cast gives the null pointer the entity type that the request expects.
    contexts.input().CreateEntity()->AddWindowOpenRequest(static_cast<UiEntity*>(nullptr));
    contexts.input().CreateEntity()->AddWindowOpenRequest(gone);
    contexts.input().CreateEntity()->AddWindowCloseRequest(gone);
    contexts.input().CreateEntity()->AddWindowCloseRequest(static_cast<UiEntity*>(nullptr));
    Frame();
    EXPECT_EQ(StackNames(), "A");
    EXPECT_EQ(Current(), "A");
    EXPECT_TRUE(a.IsOpened());
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(WindowTest, AStateChangeClosesTheWindowsNotListedForBothStates) {
    struct Case {
        GameState from;
        GameState to;
        std::vector<GameState> states;
        bool staysOpen;
    };
    // A window survives only if its list holds both the old and the new state. Setting the same
    // state again counts as a change too: from MainMenu to MainMenu, a window listed for Gameplay
    // alone is closed. An empty list never keeps a window open.
    const Case cases[] = {
        {GameState::MainMenu, GameState::PreGameplay, {GameState::MainMenu, GameState::PreGameplay}, true},
        {GameState::MainMenu, GameState::PreGameplay, {GameState::MainMenu}, false},
        {GameState::MainMenu, GameState::MainMenu, {GameState::MainMenu}, true},
        {GameState::MainMenu, GameState::MainMenu, {GameState::Gameplay}, false},
        {GameState::MainMenu, GameState::PreGameplay, {}, false},
    };
    for (const Case& c : cases) {
        gameState.SetState(c.from);
        Window& window = AddWindow("Cross");
        window.gameObject().AddComponent<CrossGameStateWindow>().states = c.states;
        Frame();
        window.Open();
        Frame();
        ASSERT_TRUE(window.IsOpened());
        gameState.SetState(c.to);
        Frame();
        EXPECT_EQ(window.IsOpened(), c.staysOpen) << static_cast<int>(c.to) << " " << c.states.size();
        runtime.DestroyImmediate(window.gameObject());
        // In two of the cases the window is still open when it is destroyed, so the stack is
        // emptied by hand to give the next case a clean start.
        contexts.ui().windowStack().value->clear();
    }
}

TEST_F(WindowTest, AGameStateWindowIsOpenExactlyInItsStates) {
    gameState.SetState(GameState::MainMenu);
    Window& window = AddWindow("Hud");
    window.gameObject().AddComponent<GameStateWindow>().states = {GameState::Gameplay};
    // Two frames, because the first lets the view ask for a change and the second applies it.
    Frames(2);
    EXPECT_FALSE(window.IsOpened());
    gameState.SetState(GameState::Gameplay);
    Frames(2);
    EXPECT_TRUE(window.IsOpened());
    gameState.SetState(GameState::GameOver);
    // The listener asks for the close in the frame's events; the next fixed step applies it.
    Frames(2);
    EXPECT_FALSE(window.IsOpened());

    // A window made while its state holds opens at once.
    Window& late = AddWindow("Late");
    late.gameObject().AddComponent<GameStateWindow>().states = {GameState::GameOver};
    Frames(2);
    EXPECT_TRUE(late.IsOpened());
}

TEST_F(WindowTest, WindowButtonsOpenCloseAndCloseTheCurrentWindow) {
    Window& a = Named("A");
    Window& b = Named("B");
    engine::GameObject& openB = AddElement("OpenB");
    openB.AddComponent<ButtonWrapper>();
    auto& opener = openB.AddComponent<WindowOpenButton>();
    opener.windowToOpen.entityReference = *b.gameObject().GetComponent<UiObjectEntity>();
    opener.Init(contexts);
    // A close button inside A closes A.
    engine::GameObject& closeA = AddElement("CloseA", &a.gameObject());
    closeA.AddComponent<ButtonWrapper>();
    closeA.AddComponent<WindowCloseButton>();
    engine::GameObject& closeCurrent = AddElement("CloseCurrent");
    closeCurrent.AddComponent<ButtonWrapper>();
    closeCurrent.AddComponent<CurrentWindowCloseButton>();
    runtime.Step(kFrame);

    closeCurrent.GetComponent<ButtonWrapper>()->ForceSubmit();
    Frame();
    EXPECT_EQ(StackNames(), "") << "with no window open the current-window close does nothing";
    Apply({"+A"});
    openB.GetComponent<ButtonWrapper>()->ForceSubmit();
    Frame();
    EXPECT_EQ(StackNames(), "AB") << "a window opened by a button callback is open in the same step";
    // B is on top, so it is the one closed, and A becomes current again.
    closeCurrent.GetComponent<ButtonWrapper>()->ForceSubmit();
    Frame();
    EXPECT_EQ(StackNames(), "A");
    closeA.GetComponent<ButtonWrapper>()->ForceSubmit();
    Frame();
    EXPECT_EQ(StackNames(), "");
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(WindowTest, TheDelayedCloseWaitsRealTimeAlsoWhileTheGameStandsStill) {
    Window& a = Named("A");
    engine::GameObject& close = AddElement("Later", &a.gameObject());
    close.AddComponent<ButtonWrapper>();
    // Against the frames of 0.02 s that the message below implies, 0.1 s falls after the fourth
    // frame and before the seventh.
    close.AddComponent<WindowDelayedCloseButton>().closeDelay = 0.1f;
    runtime.Step(kFrame);
    Apply({"+A"});
    // With the scale at 0 no game time passes, so the delay can only end on real time.
    ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    close.GetComponent<ButtonWrapper>()->ForceSubmit();
    Frames(4);
    EXPECT_TRUE(a.IsOpened()) << "0.08 s after the press";
    Frames(3);
    EXPECT_FALSE(a.IsOpened());

    // Overtaken: closed and reopened meanwhile, it is closed when the delay ends only if open.
    Apply({"+A"});
    close.GetComponent<ButtonWrapper>()->ForceSubmit();
    Apply({"-A"});
    // With the frame run by Apply this makes nine, about 0.18 s, so the delay has ended; the late
    // close finds the window closed and leaves no request behind.
    Frames(8);
    EXPECT_FALSE(a.IsOpened());
    EXPECT_EQ(contexts.input().count(), 0u);
}

} // namespace
} // namespace Ostrel
