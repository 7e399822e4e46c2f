/*
 * Runs the save console commands against a real device store in a temporary folder. One test
 * resets the game, writes a new value, and reopens the store to see what reached the disk; the
 * other checks what exists while the commands object lives and after it is gone.
 */
#include "Sources/Features/Saves/Console/SavesConsoleCommands.h"

#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

TEST(SavesConsoleCommands, ResetGameWipesTheStoreOnceFlushed) {
    engine::test::TemporaryFolder folder;
    auto store = std::make_unique<engine::DeviceKeyValueStore>(folder.path());
    auto service = std::make_unique<DevicePrefsDeviceStorageService>(*store);
    engine::Console console;
    SavesConsoleCommands commands(*service, console);

    service->SetInt("osl.simpleHealthLevel", 3);
    // Written past the service, to show that the reset empties the whole store and not only what
    // the service wrote.
    store->SetString("osl.abTestGroup", "B");
    store->SetInt("osl.selvicdebug.enabled", 0);
    service->Save();

    const engine::ConsoleResult result = console.Execute("ResetGame");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(store->KeyCount(), 0U);
    service->SetBool("osl.music", false); // written again before the flush
    service->Save();

    // The service was built on the store, so it is released first.
    service.reset();
    store.reset();
    store = std::make_unique<engine::DeviceKeyValueStore>(folder.path());
    EXPECT_FALSE(store->HasKey("osl.simpleHealthLevel"));
    EXPECT_FALSE(store->HasKey("osl.abTestGroup"));
    EXPECT_FALSE(store->HasKey("osl.selvicdebug.enabled"));
    // A false bool is stored as the integer 0, so this tells a stored false from a missing key.
    EXPECT_EQ(store->FindInt("osl.music"), 0);
}

TEST(SavesConsoleCommands, GetSavesListsTheRecordedInstancesSaves) {
    EXPECT_TRUE(SavesConsoleCommands::GetSaves().empty());
    engine::test::TemporaryFolder folder;
    engine::DeviceKeyValueStore store(folder.path());
    DevicePrefsDeviceStorageService service(store);
    engine::Console console;
    {
        SavesConsoleCommands commands(service, console);
        EXPECT_TRUE(SavesConsoleCommands::GetSaves().empty()); // the device store has no named saves
        EXPECT_TRUE(console.Has("ResetGame"));
    }
    // The command must go with its object, or the console would keep calling a destroyed instance.
    EXPECT_FALSE(console.Has("ResetGame"));
}

} // namespace
} // namespace Ostrel
