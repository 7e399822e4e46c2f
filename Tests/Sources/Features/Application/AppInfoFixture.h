/*
 * Sets up what one start of the info service depends on and lets a test repeat the start. The
 * store, the random generator and the packaged folder live as long as the fixture, while Start
 * rebuilds the event manager, the application and the service, so values written by one start are
 * read by the next. A test sets today or the build date before it calls Start, and calls
 * QuitCleanly between two starts when the earlier session should end normally.
 */
#pragma once

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Ostrel::test {

// Starts of the application info service on one device store, with a clock,
// a version and a packaged build date the test sets.
class AppInfoFixture {
public:
    AppInfoFixture() {
        runtime.log().AddSink(logSink);
        SetBuildDate("2024-03-05 21:07:02\n");
    }

    AppInfoService& Start(std::string version = "0.1.0") {
        // The service goes first because it was built on the event manager and the application
        // that the next lines replace.
        service.reset();
        events.emplace(runtime.log());
        engine::ApplicationInfo info = engine::BuiltApplicationInfo();
        info.version = std::move(version);
        application.emplace(runtime, info, engine::PackagedFiles(packaged.path()));
        // The clock reads today through this on each call, so the fixture must stay in place while
        // a service lives.
        service.emplace(*events, store, *application, engine::LocalClock{[this] { return today; }}, random,
                        runtime.log());
        return *service;
    }
    // Needs an earlier Start, as events is empty until then.
    void QuitCleanly() { events->OnApplicationQuit(); }
    void SetBuildDate(const std::string& text) {
        // Opening the stream truncates the file, so each call replaces the text, and the temporary
        // closes it at the end of the statement.
        std::ofstream(packaged.path() / "buildDateTime.txt") << text;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    engine::DeviceKeyValueStore store{
        "memory", {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(), .lockFolder = false}};
    engine::Random random{42};
    engine::test::TemporaryFolder packaged;
    engine::DateTime today = engine::DateTime::FromParts(2024, 3, 5, 10, 0, 0);
    // These three are declared after the runtime, the store and the folder they use, so they are
    // destroyed first, beginning with the service.
    std::optional<Common::ApplicationEventManager> events;
    std::optional<engine::Application> application;
    std::optional<AppInfoService> service;
};

} // namespace Ostrel::test
