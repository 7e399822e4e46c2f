/*
 * Checks what the application knows about its own build, how it reads the files shipped with it,
 * and how it asks to stop. PackagedFiles is tied to one folder: PathOf makes an address inside it,
 * and ReadText returns the text or an empty optional. Application passes a quit request on to the
 * Runtime it was given.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/ApplicationInfo.h"
#include "Engine/Device/PackagedFiles.h"
#include "Engine/Locale/DateTime.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

TEST(ApplicationInfo, CarriesTheBuildsVersionAndPlatform) {
    const ApplicationInfo& info = BuiltApplicationInfo();
    // The expected version is a macro supplied by the build, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(info.version, OSTREL_PROJECT_VERSION);
    EXPECT_EQ(info.platform, "Linux");
    EXPECT_FALSE(info.productName.empty());
    EXPECT_FALSE(info.isEditor);
#ifdef NDEBUG
    EXPECT_FALSE(info.isDebugBuild);
#else
    EXPECT_TRUE(info.isDebugBuild);
#endif
}

TEST(PackagedFiles, TheBuildShipsItsDate) {
    const PackagedFiles files(PackagedFiles::BuiltFolder());
    const auto text = files.ReadText(files.PathOf("buildDateTime.txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(ParseInvariantDateTime(*text).has_value()) << *text;
}

TEST(PackagedFiles, ReadsByPathOrFileAddressAndNothingOutsideItsFolder) {
    test::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "packaged");
    std::ofstream(folder.path() / "packaged" / "note.txt") << "shipped";
    // This file really exists, so the refusals below come from its location and not from a missing
    // file.
    std::ofstream(folder.path() / "secret.txt") << "not shipped";
    const PackagedFiles files(folder.path() / "packaged");

    EXPECT_EQ(files.ReadText(files.PathOf("note.txt")), "shipped");
    EXPECT_EQ(files.ReadText("file://" + files.PathOf("note.txt")), "shipped");
    EXPECT_FALSE(files.ReadText(files.PathOf("missing.txt")).has_value());
    // The path starts with the packaged folder but climbs out of it, so comparing prefixes alone
    // would let it through.
    EXPECT_FALSE(files.ReadText(files.PathOf("../secret.txt")).has_value());
    EXPECT_FALSE(files.ReadText((folder.path() / "secret.txt").string()).has_value());
    EXPECT_FALSE(files.ReadText("jar://" + files.PathOf("note.txt")).has_value());
}

TEST(Application, QuitAsksTheFrameDriverToStop) {
    Runtime runtime;
    Application application(runtime, BuiltApplicationInfo(), PackagedFiles("."));
    EXPECT_FALSE(application.quitRequested());
    // Quit only raises a flag and returns; the loop that drives the runtime has to read it and
    // stop.
    application.Quit();
    EXPECT_TRUE(runtime.quitRequested());
}

} // namespace
} // namespace engine
