/*
 * Loads user-interface scenes from fixture data and checks both the objects they produce and the
 * errors that broken ones report. The fixture registers component types, builds the asset database
 * and scene manager on those registries, and binds input and tweens in a project container. A test
 * then loads a scene by name, steps frames and looks objects up by path, or reads the error of the
 * failed load. Each test makes the fixture itself, which lets one test use several of them.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Text/TextTypes.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Tween/UiTweenTypes.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/UiTypes.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// The target of the menu's button callbacks.
class ClickCounter : public Cloneable<ClickCounter, Behaviour> {
public:
    int count = 0;
    // Scene data reaches this through the name "Count" registered in the fixture, so the two have
    // to stay in step.
    void Count() { ++count; }
};

// Serves both as the root of the asset database and as the start of the file paths expected in
// error messages.
std::string ContentDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/UiContent";
}

// Scenes of the user-interface fixture folder, loaded through the data
// registries the game uses, with input and tweens bound for injection.
class UiSceneFixture : public UiEventFixture {
public:
    UiSceneFixture()
        : UiEventFixture(false) {
        // The base is told to make no event system because the menu scene brings its own. The
        // registries are filled before the database and scene manager are created from them.
        RegisterUiTypes(components, types);
        RegisterTextTypes(components);
        tween::RegisterTweenTypes(components);
        components.Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
        assets = std::make_unique<AssetDatabase>(ContentDir(), types);
        scenes = std::make_unique<SceneManager>(runtime, *assets, components, project);
        project->Bind<Input>().FromInstance(input);
        project->Bind<tween::TweenManager>().FromInstance(tweens.manager());
        // Both bindings come before the build, so that input and the tween manager can be injected
        // into loaded components.
        project->Build();
    }
    // Lets the scene manager go while the runtime, assets, registries and container it was built
    // with are still alive.
    ~UiSceneFixture() { scenes.reset(); }

    // Starts the load and gives it two frames to finish or fail; callers assert the outcome on the
    // returned task before using the scene.
    Task<SceneId> Load(const std::string& scene) {
        Task<SceneId> load = scenes->LoadSceneAsync(scene);
        Frame();
        Frame();
        return load;
    }

    tween::TweenRunner tweens{runtime};
    TypeRegistry types;
    ComponentRegistry components;
    std::unique_ptr<AssetDatabase> assets;
    std::shared_ptr<DiContainer> project = DiContainer::Create("project");
    std::unique_ptr<SceneManager> scenes;
};

TEST(UiSceneDataTest, AMenuBuiltFromDataLaysOutAndTakesClicks) {
    UiSceneFixture f;
    Task<SceneId> load = f.Load("Menu");
    ASSERT_TRUE(load.IsDone()) << load.error();
    f.Frame();
    GameObject* panel = FindObjectByPath(f.runtime, "MainCanvas/Panel");
    GameObject* play = FindObjectByPath(f.runtime, "MainCanvas/Panel/PlayButton");
    ASSERT_TRUE(panel && play);
    // 20 + 60 (title) + 10 + 120 (button) + 20, below the top edge by 200.
    EXPECT_EQ(ScreenBounds(*panel->GetComponent<RectTransform>()), (Rect{240, 1490, 600, 230}));
    // The button sits 20 inside the panel: 240 + 20 = 260 from the left, 1490 + 20 = 1510 from the
    // bottom, and 600 - 40 = 560 wide.
    EXPECT_EQ(ScreenBounds(*play->GetComponent<RectTransform>()), (Rect{260, 1510, 560, 120}));
    EXPECT_EQ(panel->GetComponent<Image>()->sprite()->texture, "Ui/Panels");
    auto* title = FindObjectByPath(f.runtime, "MainCanvas/Panel/Title")->GetComponent<TextLabel>();
    EXPECT_EQ(title->alignment(), TextAlignment::Capline);
    EXPECT_EQ(EventSystem::current(f.runtime)->dragThreshold, 12)
        << "the scene's event system, injected with input";

    // The finger drives the virtual device, so the click passes through the injected input and the
    // scene's event system instead of calling the button directly.
    ASSERT_TRUE(f.finger.Click(*play));
    f.Frame();
    EXPECT_EQ(FindObjectByPath(f.runtime, "Clicks")->GetComponent<ClickCounter>()->count, 1);
    EXPECT_TRUE(play->GetComponent<tween::TweenAnimation>()->tween().IsActive())
        << "injected with the manager";
    EXPECT_EQ(FindObjectByPath(f.runtime, "MainCanvas/Nothing"), nullptr);
}

struct BadUi {
    const char* scene;
    // A JSON pointer to the faulty value, counted by array index within the scene file.
    const char* pointer;
    const char* problem;
};

TEST(UiSceneDataTest, BadFieldsAndCallbacksNameFileAndPointer) {
    const BadUi cases[] = {
        {"BadUiField", "/objects/0/components/1/fields/fillAmount",
         "expected a number, found the string \"full\""},
        {"BadUiMethod", "/objects/0/components/1/fields/onClick/0/method",
         "unknown method \"Explode\" of Button; known methods: Press, SetInteractable"},
        {"BadUiEnum", "/objects/0/components/0/fields/renderMode", "expected one of \"ScreenSpaceOverlay\""},
        {"BadUiSprite", "/objects/0/components/0/fields/sprite", "Sprites/Missing"},
        {"BadUiStyle", "/objects/0/components/0/fields/style/fontSize", "expected a number"},
    };
    for (const BadUi& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new fixture for each case keeps the remains of one failed load out of the next.
        UiSceneFixture f;
        Task<SceneId> load = f.Load(c.scene);
        ASSERT_TRUE(load.IsFailed());
        const std::string where = ContentDir() + "/Scenes/" + c.scene + ".json: " + c.pointer;
        // Location and problem are searched for separately, so the message may carry other text
        // around them.
        EXPECT_NE(load.error().find(where), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.problem), std::string::npos) << load.error();
    }
}

} // namespace
} // namespace engine::testing
