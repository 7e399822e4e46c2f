#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/GameTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

std::string ContentDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/GameUiContent";
}

struct BadScene {
    const char* scene;
    const char* pointer;
    const char* problem;
};

// Scenes read through the game's own registries: a broken field or call of a
// game component fails the load, naming the file and the JSON pointer.
TEST(GameUiSceneDataTest, BadFieldsAndCallsOfGameComponentsNameFileAndPointer) {
    const BadScene cases[] = {
        {"BadStateList", "/objects/0/components/2/fields/states/1", "\"Paused\""},
        {"BadEnablerMode", "/objects/0/components/1/fields/mode", "expected one of \"SceneObject\""},
        {"BadPauseFlag", "/objects/0/components/1/fields/pause", "expected"},
        {"BadPauseMethod", "/objects/0/components/2/fields/onClick/0/method",
         "unknown method \"Explode\" of PauseButton; known methods: Request"},
        {"BadSignalCall", "/objects/0/components/1/fields/OnActivateSignal/0/method",
         "unknown method \"Raise\" of SignalEvent; known methods: Signal"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Runtime runtime;
        GameTypes types;
        engine::AssetDatabase assets(ContentDir(), types.assets);
        auto project = engine::DiContainer::Create("project");
        project->Build();
        engine::SceneManager scenes(runtime, assets, types.components, project);
        engine::Task<engine::SceneId> load = scenes.LoadSceneAsync(c.scene);
        runtime.Step(0.02f);
        runtime.Step(0.02f);
        ASSERT_TRUE(load.IsFailed());
        const std::string where = ContentDir() + "/Scenes/" + c.scene + ".json: " + c.pointer;
        EXPECT_NE(load.error().find(where), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.problem), std::string::npos) << load.error();
    }
}

} // namespace
} // namespace Ostrel
