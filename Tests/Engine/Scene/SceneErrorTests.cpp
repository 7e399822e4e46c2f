/*
 * Checks that a scene load which cannot succeed names the exact place of the problem and leaves
 * the runtime as it was. A parameterised test runs a table of bad scenes through LoadSceneAsync
 * and searches the task's error for file, pointer and problem. The other tests use LoadScene,
 * which reports the same kind of failure by throwing, and cover a missing binding and both sides
 * of the nesting limits. Object counts are compared with those taken before the load.
 */
#include "Tests/Engine/Scene/SceneTestTypes.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace test_scene;

// One row of the table. The file can differ from the scene that is loaded, since an error belongs
// to the file holding the bad value: BadTemplateField loads a scene but expects Templates/Enemy to
// be named.
struct BadScene {
    // Passed to LoadSceneAsync, and also the text that stands for the row in test output.
    std::string scene;
    std::string file;    // the file named, under the content folder
    std::string pointer; // the pointer named
    std::string problem; // a part of the message
};

// Builds long pointers: Repeat("/children/0", 2) gives "/children/0/children/0". Zero times gives
// an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += part;
    return repeated;
}

// GoogleTest finds this through the namespace of BadScene, so the two must stay together; without
// it a failing row would be printed as raw bytes.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.scene;
}

class BadSceneData : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadSceneData, FailsNamingFileAndPointerAndLeavesNothingBehind) {
    SceneFixture f;
    const BadScene& c = GetParam();
    const std::size_t objectsBefore = f.runtime.objectCount();
    // Compared with later instead of zero, because a runtime has a default scene from the start.
    const std::size_t scenesBefore = f.runtime.scenes().size();

    auto load = f.scenes->LoadSceneAsync(c.scene);
    // Two frames are what a good load needs, one to build and one to activate, so a bad scene that
    // was wrongly accepted would be done by now and fail the next check.
    f.runtime.Step(0.016f);
    f.runtime.Step(0.016f);
    ASSERT_TRUE(load.IsFailed()) << c.scene;
    // Found as a part of the message, so a row's pointer also matches when the real one goes on
    // deeper. The rows that end in ": " rule that out and pin the exact depth.
    const std::string expected = ContentDir() + "/" + c.file + ".json: " + c.pointer;
    EXPECT_NE(load.error().find(expected), std::string::npos) << load.error();
    EXPECT_NE(load.error().find(c.problem), std::string::npos) << load.error();

    EXPECT_EQ(f.runtime.objectCount(), objectsBefore) << "no object of a failed load is left";
    EXPECT_EQ(f.runtime.scenes().size(), scenesBefore);
    EXPECT_FALSE(f.scenes->IsLoaded(c.scene));
    EXPECT_EQ(f.scenes->ContainerOf(c.scene), nullptr);
    // Recorder logs its injection as well as its waking, so an empty log rules out both.
    EXPECT_TRUE(f.events->events.empty()) << "nothing of a failed load woke";
    EXPECT_TRUE(f.logged->ContainsFrom("SceneManager", c.scene));
}

// A pointer is a path of keys and zero-based indexes; a file that cannot be parsed has none and is
// reported at (document). The object depth rows point at the first object over the limit of 100.
// In TooDeep, /objects/0 is level 1, so 100 child steps lead to level 101. In DeepTemplateChain
// the root of Tower is already level 50, so 51 steps lead to the same level 101.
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
        BadScene{"HugeNumber", "Scenes/HugeNumber", "/objects/0/position/1",
                 "expected a number within the range of a double"},
        BadScene{"CutLetter", "Scenes/CutLetter", "/objects/0/active",
                 "found the string \"abcdefghijabcdefghijabcdefghijabcdefghi...\""},
        // Thousands of levels are refused while the file is read.
        BadScene{"DeepChildren", "Scenes/DeepChildren", "/objects/0/children/0/children/0/children/0",
                 "expected at most 256 levels of nested arrays and objects"},
        BadScene{"DeepTemplate", "Templates/Deep", "/root/children/0/children/0/children/0",
                 "expected at most 256 levels of nested arrays and objects"},
        // A deep value of a template instance, which the build copies.
        BadScene{"DeepValue", "Scenes/DeepValue", "/objects/0/position/0/0/0",
                 "expected at most 256 levels of nested arrays and objects"},
        // Fewer levels than that, but more objects deep than a build takes.
        BadScene{"TooDeep", "Scenes/TooDeep", "/objects/0" + Repeat("/children/0", 100) + ": ",
                 "expected objects nested at most 100 levels deep"},
        // Templates within templates count together: Tower starts at level 50 of Tall.
        BadScene{"DeepTemplateChain", "Templates/Tower", "/root" + Repeat("/children/0", 51) + ": ",
                 "expected objects nested at most 100 levels deep"},
        // Overrides find their way through a template's own bad data and name it.
        BadScene{"OddChildName", "Templates/OddNames", "/root/children/1/name",
                 "expected a string, found the number 5"},
        BadScene{"OddComponentType", "Templates/OddNames", "/root/children/0/components/1/type",
                 "expected a component type name, found the number 7"},
        BadScene{"OddTemplateFields", "Templates/OddNames", "/root/children/0/components/0/fields",
                 "expected an object of fields, found the number 3"},
        BadScene{"BadLayer", "Scenes/BadLayer", "/objects/1/layer", "no layer is named \"Kraken\""}));

TEST(SceneErrorTest, TheDeepestNestingAllowedLoads) {
    SceneFixture f;
    f.scenes->LoadScene("DeepestAllowed");
    ASSERT_TRUE(f.scenes->IsLoaded("DeepestAllowed"));
    const auto roots = f.runtime.RootObjects(f.scenes->FindLoaded("DeepestAllowed"));
    ASSERT_EQ(roots.size(), 1u);
    // The root counts as a level, so 99 steps down the first children make 100, the last depth
    // that TooDeep in the table above does not refuse.
    int levels = 1;
    for (engine::Transform* at = &roots[0]->transform(); at->childCount() > 0; at = &at->GetChild(0))
        ++levels;
    EXPECT_EQ(levels, 100);
}

TEST(SceneErrorTest, MissingBindingFailsTheLoadAndDestroysItsObjects) {
    SceneFixture f;
    const std::size_t before = f.runtime.objectCount();
    // Caught by hand because the text of the error is checked too, which EXPECT_THROW alone would
    // not allow.
    try {
        f.scenes->LoadScene("MissingBinding");
        FAIL() << "expected DiError";
    } catch (const engine::DiError& error) {
        EXPECT_NE(std::string(error.what()).find("SpeedConfig"), std::string::npos) << error.what();
        // The message lists the containers searched, from the scene's own, which bears the scene's
        // name, outwards to the project.
        EXPECT_NE(std::string(error.what()).find("'MissingBinding' -> 'project'"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(f.runtime.objectCount(), before);
    EXPECT_FALSE(f.scenes->IsLoaded("MissingBinding"));
    // The manager still works after a failed load.
    f.scenes->LoadScene("Level");
    EXPECT_TRUE(f.scenes->IsLoaded("Level"));
}

// Templates whose root is an instance of the next template: each step nests
// the build once more without adding a level of objects.
TEST(SceneErrorTest, ALongChainOfTemplatesPlacedInEachOtherIsRefused) {
    // Declared before the fixtures, so the folder outlives the databases that read from it.
    engine::test::TemporaryFolder content;
    std::filesystem::create_directory(content.path() / "Scenes");
    std::filesystem::create_directory(content.path() / "Templates");
    // Writes length + 1 templates: T0 up to T(length - 1) each have the next one as their root,
    // and the last is a plain object named End. For i = 0 the root of T0 names Templates/T1. Each
    // stream is a temporary that closes at the end of its statement, so the files are complete
    // before a scene is loaded. A second call overwrites the files of the first.
    const auto chain = [&](std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            std::ofstream(content.path() / "Templates" / ("T" + std::to_string(i) + ".json"))
                << R"({ "root": { "template": "Templates/T)" << i + 1 << R"(" } })";
        std::ofstream(content.path() / "Templates" / ("T" + std::to_string(length) + ".json"))
            << R"({ "root": { "name": "End" } })";
        std::ofstream(content.path() / "Scenes" / "Chain.json")
            << R"({ "objects": [{ "template": "Templates/T0" }] })";
    };
    // The same limit serves for nested objects and for templates placed in each other.
    const std::size_t limit = engine::SceneBuilder::kMaxObjectDepth;

    chain(limit - 1); // T0 .. T98 lead to T99, which ends the chain: 100 templates
    {
        // The inner scope ends this fixture before the files are rewritten, and the next one reads
        // them through a database of its own.
        SceneFixture f(content.path().string());
        f.scenes->LoadScene("Chain");
        EXPECT_NE(f.Find("End"), nullptr);
    }
    // T99, the plain end of the first chain, now becomes a link to T100, which makes 101
    // templates.
    chain(limit); // one more
    SceneFixture f(content.path().string());
    const std::size_t before = f.runtime.objectCount();
    try {
        f.scenes->LoadScene("Chain");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        // T0 to T99 are the 100 templates allowed, so the error lies in T99, where its root asks
        // for one more. The generic form has forward slashes on each platform.
        EXPECT_EQ(error.file(), (content.path() / "Templates" / "T99.json").generic_string());
        EXPECT_EQ(error.pointer(), "/root/template");
        EXPECT_EQ(error.problem(), "expected at most 100 templates placed one within another");
    }
    EXPECT_EQ(f.runtime.objectCount(), before);
    EXPECT_FALSE(f.scenes->IsLoaded("Chain"));
}

} // namespace
