/*
 * Checks that a view shows or hides its canvas group according to whether the current game mode is
 * in its list. The service writes the mode into the meta context, and the event systems pass it on
 * to the views when they execute, so a test sets a mode and then delivers it before looking. A
 * view also reads the mode when it is initialised, which needs no delivery.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"
#include "Sources/Features/GameMode/Views/GameModeCanvasGroup.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel {
namespace {

// Views on their own objects, the meta event group delivering mode changes.
class GameModeCanvasGroupTest : public ::testing::Test {
protected:
    // The canvas group is added before the view, and the list and flag are filled in before Init,
    // because Init already applies a mode that has been set.
    GameModeCanvasGroup& MakeView(std::vector<GameMode> modes, bool disableSceneObject = false) {
        engine::GameObject& object = runtime_.CreateGameObject("ModeView");
        object.AddComponent<engine::CanvasGroup>();
        auto& view = object.AddComponent<GameModeCanvasGroup>();
        view.modes = std::move(modes);
        view.disableSceneObject = disableSceneObject;
        view.Init(contexts_);
        return view;
    }

    static engine::CanvasGroup& GroupOf(GameModeCanvasGroup& view) {
        return *view.gameObject().GetComponent<engine::CanvasGroup>();
    }

    void Deliver() { events_.Execute(); }

    // Declared before runtime_ and so destroyed after it: views register listener entities in
    // these contexts.
    Contexts contexts_;
    engine::Runtime runtime_;
    GameModeService service_{contexts_};
    MetaEventSystems events_{contexts_};
};

TEST_F(GameModeCanvasGroupTest, ViewInjectedAfterTheModeWasSetShowsItAtOnce) {
    service_.SetMode(GameMode::Default);
    GameModeCanvasGroup& shown = MakeView({GameMode::Default});
    // An empty list matches no mode, so this view is hidden by the same mode that shows the other.
    GameModeCanvasGroup& hidden = MakeView({});

    EXPECT_FLOAT_EQ(GroupOf(shown).alpha, 1.0f);
    EXPECT_TRUE(GroupOf(shown).interactable);
    EXPECT_FLOAT_EQ(GroupOf(hidden).alpha, 0.0f);
    EXPECT_FALSE(GroupOf(hidden).blocksRaycasts);
}

TEST_F(GameModeCanvasGroupTest, ModeWithoutAMemberHidesEveryViewNotListingIt) {
    GameModeCanvasGroup& view = MakeView({GameMode::Default}, true);
    service_.SetMode(GameMode::Default);
    Deliver();
    ASSERT_TRUE(view.gameObject().activeSelf());

    // The value 7 is not in the view's list {Default}, so it hides the view like any other
    // unlisted mode, and with disableSceneObject set the object is switched off too.
    service_.SetMode(static_cast<GameMode>(7));
    Deliver();

    EXPECT_FLOAT_EQ(GroupOf(view).alpha, 0.0f);
    EXPECT_FALSE(GroupOf(view).interactable);
    EXPECT_FALSE(view.gameObject().activeSelf());

    // The object is inactive at this point, so the change has to reach the view regardless, or it
    // could not come back.
    service_.SetMode(GameMode::Default);
    Deliver();
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(GroupOf(view).alpha, 1.0f);
}

TEST_F(GameModeCanvasGroupTest, ChangeAfterTheViewIsDestroyedDoesNotReachIt) {
    GameModeCanvasGroup& view = MakeView({GameMode::Default});
    runtime_.DestroyImmediate(view.gameObject());
    EXPECT_EQ(contexts_.meta().GetGroup(MetaMatcher::AnyGameModeListener()).count(), 0u)
        << "the view's listener entity went with it";

    service_.SetMode(static_cast<GameMode>(3));
    Deliver(); // would touch freed memory under the sanitizers if it reached the view
    EXPECT_EQ(service_.CurrentGameMode(), static_cast<GameMode>(3));
}

} // namespace
} // namespace Ostrel
