// The save group over save files: a save that does not read is set aside at
// start-up and never written over; the title screen then starts a new one.
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/StorageFileSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Saves/Providers/DummyStorageUserProvider.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"
#include "Sources/Features/Saves/Services/LocalStorageService.h"
#include "Sources/Features/Saves/StorageInitializer.h"
#include "Sources/Features/Saves/Systems/SaveSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "Tests/Sources/Features/Saves/SaveFixtures.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// Runs the whole chain with real files: the initializer fetches the saves, then SaveSystem reacts
// to the title screen. The unreadable file must be moved away with its content intact, and a new
// save under another name must become current.
TEST(MultiSaveTitleScreen, ACorruptOnlySaveIsSetAsideUntouchedAndANewOneStarts) {
    engine::test::TemporaryFolder folder;
    const std::string corrupt = test::ReadWholeFile(test::SaveFixture("Corrupt.dat"));
    // Named as the provider names a save of this user, so the fetch finds it and tries to read it.
    const auto corruptFile = folder.path() / "save_DummyUserId_2024-3-5-9-7-2.dat";
    test::WriteWholeFile(corruptFile, corrupt);

    engine::Runtime runtime;
    auto records = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(records);
    auto provider = std::make_shared<FileStorageProvider>(
        FileStorageProvider::Options{
            std::make_shared<engine::PosixStorageFileSystem>(), folder.path(), {}, true},
        runtime.random(), runtime.log());
    LocalStorageService storage(
        provider, std::make_shared<DummyStorageUserProvider>(),
        SaveStamp{"1.0.0", [] { return DateTimeOffset::FromParts(2025, 6, 7, 8, 9, 10); }}, runtime.log());
    StorageInitializer initializer(storage, runtime.log());
    // The fetch counts as done although its only file is unreadable. This matters for the rest,
    // because no new save can be created before a successful fetch.
    ASSERT_TRUE(initializer.Invoke().IsDone());
    EXPECT_TRUE(storage.HasFetched());
    EXPECT_TRUE(storage.GetSaves().empty());

    Contexts contexts;
    Common::ApplicationEventManager applicationEvents{runtime.log()};
    GameStateConfig config;
    auto container = engine::DiContainer::Create("project");
    container->Bind<Common::IApplicationEventService>().FromInstance(applicationEvents);
    container->Bind<IStorageService>().FromInstance(storage);
    container->Bind<GameStateConfig>().FromInstance(config);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    // The order matters from here: the container is built, its services are injected into the
    // system, and only then is the system initialised and run.
    container->Build();
    SaveSystem saves(contexts);
    saves.InjectSelfAndChildren(*container);
    saves.Initialize();
    // Entering the title screen with no save loaded is what the system answers in Execute below.
    contexts.meta().SetGameState(GameState::TitleScreen, GameState::None);
    saves.Execute();
    saves.Cleanup();

    ASSERT_NE(storage.GetCurrentSave(), nullptr);
    EXPECT_TRUE(contexts.meta().isSaveLoaded());
    // Read from the storage, as the test does not fix the name of the new save.
    const std::string created = storage.GetCurrentSave()->Name();
    // A different name means a different file, so the new save cannot replace the old one.
    EXPECT_NE(created, "2024-3-5-9-7-2");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / ("save_DummyUserId_" + created + ".dat")));
    // Moved, not copied: left in place, the file would be found again by the next fetch.
    EXPECT_FALSE(std::filesystem::exists(corruptFile));
    // The same bytes under the old file name with a numbered ending, so the content can still be
    // examined or recovered.
    EXPECT_EQ(test::ReadWholeFile(folder.path() / FileStorageProvider::kUnreadableFolder /
                                  "save_DummyUserId_2024-3-5-9-7-2.dat.unreadable-1"),
              corrupt);
    EXPECT_TRUE(records->ContainsFrom(FileStorageProvider::kLogSource,
                                      "save_DummyUserId_2024-3-5-9-7-2.dat' cannot be read"));
}

} // namespace
} // namespace Ostrel
