/*
 * Tests that the application event manager passes quit, focus and pause notifications straight on
 * to its subscribers, and that one which throws does not keep the rest from being called.
 * Subscribers append to a call list owned by the fixture, which shows order and missed calls,
 * while a recording sink collects the errors logged for failures. The last test checks the
 * container binding.
 */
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

// Registered by address, so it has to stay alive while notifications may still be sent.
struct Subscriber {
    std::vector<std::string>& calls;
    std::string name;
    bool fail = false;

    void OnQuit() { Record("quit"); }
    void OnFocus(bool focused) { Record(focused ? "focus" : "blur"); }
    void OnPause(bool paused) { Record(paused ? "pause" : "resume"); }

    void Record(const std::string& what) {
        // Noted before the throw, so a failing subscriber's call is still visible in the list.
        calls.push_back(name + ":" + what);
        if (fail) {
            throw std::runtime_error(name + " broke");
        }
    }
};

class ApplicationEventManagerTest : public ::testing::Test {
protected:
    ApplicationEventManagerTest() { log_.AddSink(records_); }

    engine::Log log_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    ApplicationEventManager manager_{log_};
    std::vector<std::string> calls_;
};

TEST_F(ApplicationEventManagerTest, RelaysEachNotificationAtOnceInOrder) {
    Subscriber s{calls_, "s"};
    manager_.ApplicationQuit().Add({&s, &Subscriber::OnQuit});
    manager_.ApplicationFocus().Add({&s, &Subscriber::OnFocus});
    manager_.ApplicationPause().Add({&s, &Subscriber::OnPause});

    manager_.OnApplicationPause(true);
    manager_.OnApplicationFocus(false);
    manager_.OnApplicationFocus(true);
    manager_.OnApplicationPause(false);
    manager_.OnApplicationQuit();
    EXPECT_EQ(calls_, (std::vector<std::string>{"s:pause", "s:blur", "s:focus", "s:resume", "s:quit"}));
}

TEST_F(ApplicationEventManagerTest, AThrowingSubscriberDoesNotStopTheLaterOnes) {
    // Registered ahead of the saver, since only a failure that comes first could cut off a later
    // subscriber.
    Subscriber broken{calls_, "broken", true};
    Subscriber saver{calls_, "saver"};
    manager_.ApplicationQuit().Add({&broken, &Subscriber::OnQuit});
    manager_.ApplicationQuit().Add({&saver, &Subscriber::OnQuit});
    manager_.ApplicationFocus().Add({&broken, &Subscriber::OnFocus});
    manager_.ApplicationFocus().Add({&saver, &Subscriber::OnFocus});

    manager_.OnApplicationFocus(false);
    manager_.OnApplicationQuit();
    EXPECT_EQ(calls_, (std::vector<std::string>{"broken:blur", "saver:blur", "broken:quit", "saver:quit"}));
    EXPECT_TRUE(records_->ContainsFrom("ApplicationEventManager", "broken broke"));
    // One error for each failed call: the broken subscriber throws once on focus and once on quit.
    EXPECT_EQ(records_->Count(engine::LogLevel::Error), 2U);
}

TEST_F(ApplicationEventManagerTest, NotificationsWithoutSubscribersDoNothing) {
    manager_.OnApplicationQuit();
    manager_.OnApplicationFocus(false);
    EXPECT_TRUE(records_->records().empty());
    EXPECT_EQ(manager_.ApplicationQuit().ListenersCount(), 0U);
}

TEST_F(ApplicationEventManagerTest, InstallerBindsTheManagerAsTheService) {
    auto container = engine::DiContainer::Create("scene");
    AppEventsInstaller installer(manager_);
    container->Install(installer);
    container->Build();
    // Compares addresses as interface pointers, which shows that the container hands out the
    // existing manager and not a new one.
    EXPECT_EQ(&container->Resolve<IApplicationEventService>(),
              static_cast<IApplicationEventService*>(&manager_));
}

} // namespace
} // namespace Ostrel::Common
