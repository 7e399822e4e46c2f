/*
 * Installs LocalSavesInstaller into a container over a key-value store in a temporary folder, then
 * checks what can be resolved from it and what reaches the store and the folder. Each test binds
 * the console and the runtime, installs, and builds the container before resolving anything.
 */
#include "Sources/Features/Saves/LocalSavesInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"
#include "Sources/Features/Saves/Providers/IStorageUserProvider.h"
#include "Sources/Features/Saves/Services/IDeviceStorageService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

TEST(LocalSavesInstaller, OneServiceServesProgressAndSettingsOverTheStore) {
    // The folder, store, console and runtime are declared before the container and so outlive it,
    // as locals are destroyed in reverse order.
    engine::test::TemporaryFolder folder;
    engine::DeviceKeyValueStore store(folder.path());
    engine::Console console;
    engine::Runtime runtime;
    auto container = engine::DiContainer::Create("project");
    container->Bind<engine::Console>().FromInstance(console);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    LocalSavesInstaller installer(store);
    container->Install(installer);
    container->Build();

    IStorageService& progress = container->Resolve<IStorageService>();
    IDeviceStorageService& settings = container->Resolve<IDeviceStorageService>();
    progress.SetInt("osl.simpleDamageLevel", 2);
    settings.SetBool("osl.music", false);
    // Written through one interface and read through the other: both work on the same values.
    EXPECT_EQ(settings.GetInt("osl.simpleDamageLevel"), 2);
    // The default is true, so false can only come from the stored value.
    EXPECT_FALSE(progress.GetBool("osl.music", true));
    // The store holds the bool as an int, false being 0.
    EXPECT_EQ(store.FindInt("osl.music"), 0);

    ASSERT_TRUE(console.Has("ResetGame")); // the commands exist from the container's start
    ASSERT_TRUE(console.Execute("ResetGame"));
    // The reset empties the whole store, so the music setting goes along with the progress.
    EXPECT_EQ(store.KeyCount(), 0U);
}

TEST(LocalSavesInstaller, SaveFilesGoToTheStoresDataFolderForTheFixedUser) {
    engine::test::TemporaryFolder folder;
    engine::DeviceKeyValueStore store(folder.path());
    engine::Console console;
    engine::Runtime runtime;
    auto container = engine::DiContainer::Create("project");
    container->Bind<engine::Console>().FromInstance(console);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    LocalSavesInstaller installer(store);
    container->Install(installer);
    container->Build();

    IStorageUserProvider& users = container->Resolve<IStorageUserProvider>();
    EXPECT_EQ(users.GetStorageUserId(), SaveConsts::DummyUserId);
    IStorageProvider& provider = container->Resolve<IStorageProvider>(SaveConsts::LocalStorageProviderId);
    // The same address both times: the id leads to one shared provider, not to a new one for each
    // Resolve.
    EXPECT_EQ(&provider, &container->Resolve<IStorageProvider>(SaveConsts::LocalStorageProviderId));
    // The provider is used directly, without a service. The user and the name of the record make
    // up the file name checked below.
    provider.Save(std::make_shared<DictionarySave>(users.GetStorageUserId(), "2024-3-5-9-7-2"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "save_DummyUserId_2024-3-5-9-7-2.dat"));
}

} // namespace
} // namespace Ostrel
