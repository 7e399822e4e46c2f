/*
 * Tests that read game UI components, signals and config records from JSON fixtures through the
 * registries in GameTypes. Bad data must fail with the file, the JSON pointer and the problem,
 * either as a failed scene task or as a thrown AssetError. Good data must give references to the
 * very objects the asset database returns for the same id. Scene loads finish over runtime steps,
 * so a test steps the runtime before it looks at the task, whereas a direct asset load answers at
 * once.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Signals/Views/SignalViews.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/SmartReferences/Views/SmartReferenceWrapper.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

// Root of the fixtures. An id is a path below it without the extension: scene BadPauseFlag is
// Scenes/BadPauseFlag.json, and asset Configs/UiConfigWrongRef is Configs/UiConfigWrongRef.json.
std::string ContentDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/GameUiContent";
}

// One broken fixture and the error it must give. The scene field holds a scene name in the first
// test and an asset id in the last one; problem needs to be only a part of the message.
struct BadScene {
    const char* scene;
    const char* pointer;
    const char* problem;
};

// Scenes read through the game's own registries: a broken field or call of a
// game component fails the load, naming the file and the JSON pointer.
TEST(GameUiSceneDataTest, BadFieldsAndCallsOfGameComponentsNameFileAndPointer) {
    // Pointer indices count from zero: /objects/0/components/2/fields/states/1 is the second entry
    // of states in the third component of the first object.
    const BadScene cases[] = {
        {"BadStateList", "/objects/0/components/2/fields/states/1", "\"Paused\""},
        {"BadEnablerMode", "/objects/0/components/1/fields/mode", "expected one of \"SceneObject\""},
        {"BadPauseFlag", "/objects/0/components/1/fields/pause", "expected"},
        {"BadPauseMethod", "/objects/0/components/2/fields/onClick/0/method",
         "unknown method \"Explode\" of PauseButton; known methods: Request"},
        {"BadSignalCall", "/objects/0/components/1/fields/OnActivateSignal/0/method",
         "unknown method \"Raise\" of SignalEvent; known methods: Signal"},
        {"BadSignalListEntry", "/objects/0/components/0/fields/signals/1",
         "expected an asset id or null, found the number 4"},
        {"WrongSignalType", "/objects/0/components/0/fields/activateSignals/0",
         "expected an asset of type Signal, \"Refs/TitleScreen\" is a SmartReference"},
        {"MissingSignal", "/objects/0/components/0/fields/openSignals/0", "no asset \"Signals/Nope\" exists"},
        {"WrongSmartReference", "/objects/0/components/0/fields/smartReference",
         "expected an asset of type SmartReference, \"Signals/Show\" is a Signal"},
        {"BadSignalButton", "/objects/0/components/0/fields/signal",
         "expected an asset id or null, found an object"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.scene);
        // Every case gets its own runtime, registries, assets and container, so a failed load
        // cannot affect the next one. The scene manager is declared last because it is built from
        // the others, and it is therefore destroyed first.
        engine::Runtime runtime;
        GameTypes types;
        engine::AssetDatabase assets(ContentDir(), types.assets);
        auto project = engine::DiContainer::Create("project");
        project->Build();
        engine::SceneManager scenes(runtime, assets, types.components, project);
        // The call only starts the load. The two steps below carry it to its end, and the task is
        // not inspected before them.
        engine::Task<engine::SceneId> load = scenes.LoadSceneAsync(c.scene);
        runtime.Step(0.02f);
        runtime.Step(0.02f);
        // The error text is read only once the task is known to have failed. As a fatal check it
        // ends the whole test, so later cases do not run after it.
        ASSERT_TRUE(load.IsFailed());
        // File and pointer are joined as they appear in the message, so finding this one string
        // shows that they stand side by side and not merely somewhere in the text.
        const std::string where = ContentDir() + "/Scenes/" + c.scene + ".json: " + c.pointer;
        EXPECT_NE(load.error().find(where), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.problem), std::string::npos) << load.error();
    }
}

class GameUiDataTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    GameUiDataTest() {
        // Contexts is bound before Build. The scene manager already holds this same shared
        // container from its member initialiser, so it sees the binding when a scene is loaded
        // later.
        project_->Bind<Contexts>().FromInstance(contexts);
        project_->Build();
    }

    // The order of these members matters: assets_ reads types_, and scenes_ uses assets_, types_
    // and project_ as well as the runtime from the base.
    GameTypes types_;
    engine::AssetDatabase assets_{ContentDir(), types_.assets};
    std::shared_ptr<engine::DiContainer> project_ = engine::DiContainer::Create("project");
    engine::SceneManager scenes_{runtime, assets_, types_.components, project_};
};

// Signal lists and smart references set in scene data hold the assets
// themselves, so what one object raises is what another one lists.
TEST_F(GameUiDataTest, SignalListsAndSmartReferencesFromSceneDataAreTheAssetsByIdentity) {
    engine::Task<engine::SceneId> load = scenes_.LoadSceneAsync("SignalsFromData");
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    // The message asks for the error only when the task has failed, and otherwise reports a load
    // that two steps did not finish.
    ASSERT_TRUE(load.IsDone()) << (load.IsFailed() ? load.error() : "still loading");

    auto* sender = scenes_.FindFirstInLoadedScenes<SignalEvent>();
    auto* shown = scenes_.FindFirstInLoadedScenes<ActivateOnSignal>();
    auto* named = scenes_.FindFirstInLoadedScenes<SmartReferenceWrapper>();
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(named, nullptr);
    // Loading the id again gives the object the scene refers to, so comparing addresses proves
    // sharing. A separate copy with equal contents would fail here.
    auto& show = assets_.Load<Signal>("Signals/Show");
    ASSERT_EQ(sender->signals.size(), 2u);
    EXPECT_EQ(sender->signals[0].get(), &show);
    EXPECT_EQ(sender->signals[1].get(), &assets_.Load<Signal>("Signals/Other"));
    ASSERT_EQ(shown->activateSignals.size(), 1u);
    EXPECT_EQ(shown->activateSignals[0].get(), &show);
    EXPECT_EQ(shown->deactivateSignals[0].get(), &assets_.Load<Signal>("Signals/Hide"));
    EXPECT_EQ(named->smartReference.get(), &assets_.Load<SmartReference>("Refs/TitleScreen"));

    EXPECT_FALSE(shown->gameObject().activeSelf()) << "startActive false hides it when it wakes";
    // The sender raises Show and Other. The receiver lists Show for activation and Hide for
    // deactivation, so nothing in this call hides it again. The object changes once events are
    // delivered.
    sender->Signal();
    DeliverEvents();
    EXPECT_TRUE(shown->gameObject().activeSelf());
}

TEST_F(GameUiDataTest, UiConfigSmartReferencesComeFromItsData) {
    auto& config = assets_.Load<UiConfig>("Configs/UiConfigWithRefs");
    auto& title = assets_.Load<SmartReference>("Refs/TitleScreen");
    auto& mainMenu = assets_.Load<SmartReference>("Refs/MainMenu");
    EXPECT_EQ(config.gameStateCanvases.titleScreenRef.get(), &title);
    EXPECT_EQ(config.gameStateCanvases.mainMenuRef.get(), &mainMenu);
    EXPECT_EQ(config.gameStateCanvases.gameplayRef, nullptr);
    // The default panel and the main menu canvas name the same asset. That is why the default
    // panel counts as a game state canvas below, while the pause window, an asset of its own, does
    // not.
    EXPECT_EQ(config.panels.defaultPanel.get(), &mainMenu);
    EXPECT_EQ(config.windows.pauseWindow.get(), &assets_.Load<SmartReference>("Refs/Pause"));
    EXPECT_EQ(config.windows.fullScreenWindowCloseButtonRef, nullptr);
    EXPECT_TRUE(config.gameStateCanvases.IsGameStateUiCanvasReference(config.panels.defaultPanel));
    EXPECT_FALSE(config.gameStateCanvases.IsGameStateUiCanvasReference(config.windows.pauseWindow));
    EXPECT_FLOAT_EQ(config.panelMargin, 300.0f) << "fields left out keep the code's defaults";
}

TEST_F(GameUiDataTest, ABadUiConfigReferenceNamesFileAndPointer) {
    // These pointers start at /fields because an asset file holds a single record, not a list of
    // objects with components.
    const BadScene cases[] = {
        {"Configs/UiConfigWrongRef", "/fields/gameStateCanvases/titleScreenRef",
         "expected an asset of type SmartReference, \"Signals/Show\" is a Signal"},
        {"Configs/UiConfigNumberRef", "/fields/panels/defaultPanel",
         "expected an asset id or null, found the number 3"},
        {"Configs/UiConfigUnknownField", "/fields/windows/pause", "unknown field \"pause\""},
        {"Configs/UiConfigListRecord", "/fields/gameStateCanvases",
         "expected an object of fields, found an array"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            // A direct load throws instead of returning a failed task. Without the failure on the
            // next line, a fixture that loaded by mistake would pass unnoticed.
            assets_.Load(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.file(), ContentDir() + "/" + c.scene + ".json");
            // File and pointer come as separate parts of the error and must match exactly; only
            // the problem text is searched for a fragment.
            EXPECT_EQ(error.pointer(), c.pointer);
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
        }
    }
}

} // namespace
} // namespace Ostrel
