#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/AppEventsInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Common {
namespace {

struct Subscriber {
    std::vector<std::string>& calls;
    std::string name;
    bool fail = false;

    void OnQuit() { Record("quit"); }
    void OnFocus(bool focused) { Record(focused ? "focus" : "blur"); }
    void OnPause(bool paused) { Record(paused ? "pause" : "resume"); }

    void Record(const std::string& what) {
        calls.push_back(name + ":" + what);
        if (fail) {
            throw std::runtime_error(name + " broke");
        }
    }
};

class ApplicationEventManagerTest : public ::testing::Test {
protected:
    ApplicationEventManagerTest() { log.AddSink(records); }

    engine::Log log;
    std::shared_ptr<engine::RecordingLogSink> records = std::make_shared<engine::RecordingLogSink>();
    ApplicationEventManager manager{log};
    std::vector<std::string> calls;
};

TEST_F(ApplicationEventManagerTest, RelaysEachNotificationAtOnceInOrder) {
    Subscriber s{calls, "s"};
    manager.ApplicationQuit().Add({&s, &Subscriber::OnQuit});
    manager.ApplicationFocus().Add({&s, &Subscriber::OnFocus});
    manager.ApplicationPause().Add({&s, &Subscriber::OnPause});

    manager.OnApplicationPause(true);
    manager.OnApplicationFocus(false);
    manager.OnApplicationFocus(true);
    manager.OnApplicationPause(false);
    manager.OnApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"s:pause", "s:blur", "s:focus", "s:resume", "s:quit"}));
}

TEST_F(ApplicationEventManagerTest, AThrowingSubscriberDoesNotStopTheLaterOnes) {
    Subscriber broken{calls, "broken", true};
    Subscriber saver{calls, "saver"};
    manager.ApplicationQuit().Add({&broken, &Subscriber::OnQuit});
    manager.ApplicationQuit().Add({&saver, &Subscriber::OnQuit});
    manager.ApplicationFocus().Add({&broken, &Subscriber::OnFocus});
    manager.ApplicationFocus().Add({&saver, &Subscriber::OnFocus});

    manager.OnApplicationFocus(false);
    manager.OnApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"broken:blur", "saver:blur", "broken:quit", "saver:quit"}));
    EXPECT_TRUE(records->ContainsFrom("ApplicationEventManager", "broken broke"));
    EXPECT_EQ(records->Count(engine::LogLevel::Error), 2U);
}

TEST_F(ApplicationEventManagerTest, NotificationsWithoutSubscribersDoNothing) {
    manager.OnApplicationQuit();
    manager.OnApplicationFocus(false);
    EXPECT_TRUE(records->records().empty());
    EXPECT_EQ(manager.ApplicationQuit().ListenersCount(), 0U);
}

TEST_F(ApplicationEventManagerTest, InstallerBindsTheManagerAsTheService) {
    auto container = engine::DiContainer::Create("scene");
    AppEventsInstaller installer(manager);
    container->Install(installer);
    container->Build();
    EXPECT_EQ(&container->Resolve<IApplicationEventService>(),
              static_cast<IApplicationEventService*>(&manager));
}

} // namespace
} // namespace Ostrel::Common
