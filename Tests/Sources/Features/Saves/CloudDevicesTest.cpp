// Cloud pairing over save files: each device keeps its own data folder, and
// the cloud is one more folder that both devices reach.
#include "Engine/Console/Console.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Core/BootOperations.h"
#include "Sources/Features/Saves/CloudSavesInstaller.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Providers/DummyStorageUserProvider.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"
#include "Sources/Features/Saves/Services/CloudStorageService.h"
#include "Tests/Engine/Storage/FaultyFileSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

using engine::test::FaultyFileSystem;
using Operation = FaultyFileSystem::Operation;

// One device: its own folder, its own view of the shared cloud folder.
struct Device {
    // Member initializers run before this body, so the file systems and the record sink already
    // exist here. Destruction runs in reverse order of declaration, so random and log outlive the
    // providers and the service that were given them.
    Device(const std::filesystem::path& deviceFolder, const std::filesystem::path& cloudFolder,
           std::uint64_t seed)
        : random(seed) {
        log.AddSink(records);
        cloudProvider = std::make_shared<FileStorageProvider>(
            FileStorageProvider::Options{cloudFiles, cloudFolder, std::string("EditorCloud"), true}, random,
            log);
        localProvider = std::make_shared<FileStorageProvider>(
            FileStorageProvider::Options{localFiles, deviceFolder, {}, true}, random, log);
        // The clock returns the same default time on every device, so no device's save can look
        // newer by date, and the tests' outcomes cannot come from comparing times.
        service = std::make_unique<CloudStorageService>(
            cloudProvider, localProvider, std::make_shared<DummyStorageUserProvider>(),
            std::make_shared<CloudSaveConflictResolver>(),
            SaveStamp{"1.0.0", [] { return DateTimeOffset{}; }}, log);
    }

    engine::Random random;
    engine::Log log;
    std::shared_ptr<engine::RecordingLogSink> records = std::make_shared<engine::RecordingLogSink>();
    // Each side has a file system of its own, so a fault set on the cloud leaves the local folder
    // working.
    std::shared_ptr<FaultyFileSystem> cloudFiles = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<FaultyFileSystem> localFiles = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<FileStorageProvider> cloudProvider;
    std::shared_ptr<FileStorageProvider> localProvider;
    std::unique_ptr<CloudStorageService> service;
};

// The folders belong to the fixture and outlive the Device objects made in a test body. Making a
// second Device on the same folder therefore acts as a restart: only what reached the files
// carries over.
class CloudDevicesTest : public ::testing::Test {
protected:
    engine::test::TemporaryFolder cloudFolder_;
    engine::test::TemporaryFolder folderA_;
    engine::test::TemporaryFolder folderB_;
};

TEST_F(CloudDevicesTest, WhatOneDeviceSavesTheOtherFetches) {
    Device a(folderA_.path(), cloudFolder_.path(), 1);
    a.service->FetchSaves();
    a.service->CreateNew("2024-3-5-9-7-2");
    // CreateNew does not make the save current, so Load has to come before the first SetInt.
    a.service->Load("2024-3-5-9-7-2");
    a.service->SetInt("coins", 250);
    a.service->SetString("captain", "Ana");
    a.service->Save();

    Device b(folderB_.path(), cloudFolder_.path(), 2);
    b.service->FetchSaves();
    b.service->Load("2024-3-5-9-7-2");
    EXPECT_EQ(b.service->GetInt("coins"), 250);
    EXPECT_EQ(b.service->GetString("captain"), "Ana");
    // B never created this save. The fetch found it in the cloud only and copied it down, which
    // puts a file in B's own folder.
    EXPECT_TRUE(std::filesystem::exists(folderB_.path() / "save_DummyUserId_2024-3-5-9-7-2.dat"));

    // B plays on; A's next fetch takes B's progress.
    b.service->SetInt("coins", 300);
    // This leaves 300 in the cloud under a new change tag, while A's folder still has 250 with no
    // unsynced changes. Only the cloud side has moved, so A's fetch takes the cloud copy.
    b.service->Save();
    Device aAgain(folderA_.path(), cloudFolder_.path(), 3);
    aAgain.service->FetchSaves();
    aAgain.service->Load("2024-3-5-9-7-2");
    EXPECT_EQ(aAgain.service->GetInt("coins"), 300);
}

TEST_F(CloudDevicesTest, AFailedCloudWriteIsPushedUpByTheNextFetch) {
    {
        Device a(folderA_.path(), cloudFolder_.path(), 1);
        a.service->FetchSaves();
        a.service->CreateNew("1");
        a.service->Load("1");
        a.service->SetInt("coins", 10);
        a.service->Save();
        a.service->SetInt("coins", 20);
        // The first Save left 10 on both sides. With this fault the second Save puts 20 in A's
        // folder while the cloud keeps 10, and it reports the failure in the log instead of
        // throwing.
        a.cloudFiles->FailAt(Operation::Rename); // the cloud write does not land
        a.service->Save();
        EXPECT_TRUE(a.records->Contains("the pair stays unsynced"));
    }
    // Another device sees the cloud's older value until A fetches again.
    Device b(folderB_.path(), cloudFolder_.path(), 2);
    // B only reads. If it saved a change here, the cloud would have moved as well, and A's fetch
    // below would meet a conflict instead of a plain push.
    b.service->FetchSaves();
    b.service->Load("1");
    EXPECT_EQ(b.service->GetInt("coins"), 10);

    Device a(folderA_.path(), cloudFolder_.path(), 3);
    // This Device has new file systems without the fault. A's local copy is marked as changed and
    // the cloud has not moved since the last sync, so the fetch sends 20 up.
    a.service->FetchSaves();
    a.service->Load("1");
    EXPECT_EQ(a.service->GetInt("coins"), 20); // local was not overwritten
    // A third device with an empty folder can get the value only from the cloud, so reading 20
    // proves that A's fetch pushed it.
    Device c(folderB_.path() / "third", cloudFolder_.path(), 4);
    c.service->FetchSaves();
    c.service->Load("1");
    EXPECT_EQ(c.service->GetInt("coins"), 20);
}

TEST_F(CloudDevicesTest, AnUnreadableCloudLeavesLocalPlay) {
    {
        Device a(folderA_.path(), cloudFolder_.path(), 1);
        a.service->FetchSaves();
        a.service->CreateNew("1");
        a.service->Load("1");
        a.service->SetInt("coins", 10);
        a.service->Save();
    }
    Device a(folderA_.path(), cloudFolder_.path(), 2);
    // The fault is set before the fetch, which has to list the cloud's files. The fetch absorbs
    // the failure and still offers the local saves.
    a.cloudFiles->FailAt(Operation::ListFiles);
    a.service->FetchSaves();
    EXPECT_FALSE(a.service->IsCloudReachable());
    a.service->Load("1");
    EXPECT_EQ(a.service->GetInt("coins"), 10);
    a.service->SetInt("coins", 11);
    // With the cloud out of reach, 11 goes to A's folder alone and is kept there as an unsynced
    // change.
    a.service->Save();
    EXPECT_TRUE(a.records->Contains("the cloud saves could not be fetched"));

    Device again(folderA_.path(), cloudFolder_.path(), 3);
    // The cloud still holds 10 under the tag A last synced with, so only A's side counts as
    // changed and 11 goes up. B confirms this below from its own folder.
    again.service->FetchSaves();
    again.service->Load("1");
    EXPECT_EQ(again.service->GetInt("coins"), 11);
    Device b(folderB_.path(), cloudFolder_.path(), 4);
    b.service->FetchSaves();
    b.service->Load("1");
    EXPECT_EQ(b.service->GetInt("coins"), 11);
}

TEST_F(CloudDevicesTest, TheInstallerStandsTheCloudInWithAFolderOfTheDataFolder) {
    engine::DeviceKeyValueStore store(folderA_.path());
    // The console and the runtime are bound as existing instances, so they are declared before the
    // container and destroyed after it.
    engine::Console console;
    engine::Runtime runtime;
    auto container = engine::DiContainer::Create("project");
    container->Bind<engine::Console>().FromInstance(console);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    CloudSavesInstaller installer(store, SaveStamp{"1.0.0"}, true);
    container->Install(installer);
    container->Build();

    IStorageService& storage = container->Resolve<IStorageService>();
    ASSERT_NE(dynamic_cast<CloudStorageService*>(&storage), nullptr);
    // Both interfaces must lead to one object. A second service would keep its own list of saves
    // and its own current save.
    EXPECT_EQ(dynamic_cast<ICloudSaveProvider*>(&storage), &container->Resolve<ICloudSaveProvider>());
    EXPECT_TRUE(console.Has("ResetGame"));
    ASSERT_EQ(container->ResolveAll<IPreBootOperation>().size(), 1U);
    // The operation has to be done when Invoke returns, because nothing steps the runtime before
    // CreateNew is called.
    EXPECT_TRUE(container->ResolveAll<IPreBootOperation>()[0]->Invoke().IsDone());
    storage.CreateNew("1");
    // CreateNew alone writes both files; no Save call is needed.
    EXPECT_TRUE(std::filesystem::exists(folderA_.path() / "save_DummyUserId_1.dat"));
    EXPECT_TRUE(std::filesystem::exists(folderA_.path() / CloudSavesInstaller::kEditorCloudFolder /
                                        "save_DummyUserId_1.dat"));
}

} // namespace
} // namespace Ostrel
