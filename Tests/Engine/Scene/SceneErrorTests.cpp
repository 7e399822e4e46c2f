#include "Tests/Engine/Scene/SceneTestTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace test_scene;

struct BadScene {
    std::string scene;
    std::string file;    // the file named, under the content folder
    std::string pointer; // the pointer named
    std::string problem; // a part of the message
};

void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.scene;
}

class BadSceneData : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadSceneData, FailsNamingFileAndPointerAndLeavesNothingBehind) {
    SceneFixture f;
    const BadScene& c = GetParam();
    const std::size_t objectsBefore = f.runtime.objectCount();
    const std::size_t scenesBefore = f.runtime.scenes().size();

    auto load = f.scenes->LoadSceneAsync(c.scene);
    f.runtime.Step(0.016f);
    f.runtime.Step(0.016f);
    ASSERT_TRUE(load.IsFailed()) << c.scene;
    const std::string expected = ContentDir() + "/" + c.file + ".json: " + c.pointer;
    EXPECT_NE(load.error().find(expected), std::string::npos) << load.error();
    EXPECT_NE(load.error().find(c.problem), std::string::npos) << load.error();

    EXPECT_EQ(f.runtime.objectCount(), objectsBefore) << "no object of a failed load is left";
    EXPECT_EQ(f.runtime.scenes().size(), scenesBefore);
    EXPECT_FALSE(f.scenes->IsLoaded(c.scene));
    EXPECT_EQ(f.scenes->ContainerOf(c.scene), nullptr);
    EXPECT_TRUE(f.events->events.empty()) << "nothing of a failed load woke";
    EXPECT_TRUE(f.logged->ContainsFrom("SceneManager", c.scene));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneData,
    ::testing::Values(
        BadScene{"BrokenJson", "Scenes/BrokenJson", "(document)", "expected valid JSON"},
        BadScene{"BadComponent", "Scenes/BadComponent", "/objects/0/children/0/components/0/type",
                 "unknown component type \"Hull\""},
        BadScene{"BadField", "Scenes/BadField", "/objects/0/children/0/components/0/fields/count",
                 "expected an integer, found the string \"many\""},
        BadScene{"BadReference", "Scenes/BadReference", "/objects/0/components/0/fields/buddy",
                 "no object has the id \"nobody\""},
        BadScene{"BadAsset", "Scenes/BadAsset", "/objects/0/components/0/fields/config",
                 "no asset \"Configs/Nothing\" exists"},
        BadScene{"BadMethod", "Scenes/BadMethod", "/objects/0/components/0/fields/onPing/0/method",
                 "unknown method \"Explode\" of Recorder; known methods: Add, Ping"},
        BadScene{"BadArguments", "Scenes/BadArguments", "/objects/0/components/0/fields/onPing/0/args/0",
                 "expected an integer"},
        BadScene{"BadTarget", "Scenes/BadTarget", "/objects/0/components/0/fields/onPing/0/component",
                 "object \"a\" has no Counter"},
        BadScene{"BadTemplate", "Scenes/BadTemplate", "/objects/1/template",
                 "no template \"Templates/Kraken\""},
        BadScene{"BadOverride", "Scenes/BadOverride", "/objects/0/overrides/0/path",
                 "no child \"Cannon\" in template \"Templates/Enemy\""},
        BadScene{"BadTemplateField", "Templates/Enemy", "/root/children/0/components/0/fields/count",
                 "expected an integer, found the number 1.5"},
        BadScene{"BadInstaller", "Scenes/BadInstaller", "/installers/0/type",
                 "unknown installer type \"MissingInstaller\""},
        BadScene{"NotAnInstaller", "Scenes/NotAnInstaller", "/installers/0/asset",
                 "asset \"Configs/Speed\" is not an installer"},
        BadScene{"BadParent", "Scenes/BadParent", "/parent", "expected the name of a loaded scene"},
        BadScene{"DuplicateId", "Scenes/DuplicateId", "/objects/1/id", "duplicate object id \"x\""},
        BadScene{"BadLayer", "Scenes/BadLayer", "/objects/1/layer", "no layer is named \"Kraken\""}));

TEST(SceneErrorTest, MissingBindingFailsTheLoadAndDestroysItsObjects) {
    SceneFixture f;
    const std::size_t before = f.runtime.objectCount();
    try {
        f.scenes->LoadScene("MissingBinding");
        FAIL() << "expected DiError";
    } catch (const engine::DiError& error) {
        EXPECT_NE(std::string(error.what()).find("SpeedConfig"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'MissingBinding' -> 'project'"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(f.runtime.objectCount(), before);
    EXPECT_FALSE(f.scenes->IsLoaded("MissingBinding"));
    // The manager still works after a failed load.
    f.scenes->LoadScene("Level");
    EXPECT_TRUE(f.scenes->IsLoaded("Level"));
}

} // namespace
