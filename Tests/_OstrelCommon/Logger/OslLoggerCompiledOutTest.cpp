// A caller built without DEBUG_LOG, as the game is outside the debug preset.
#undef DEBUG_LOG
#include "Engine/Core/Time.h"
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Ostrel::Common {
namespace {

// The counter and the sink are both watched: a macro that merely dropped the record would still
// build its argument and raise the counter.
TEST(OslLoggerCompiledOut, CallsAndTheirArgumentsVanish) {
    engine::Log log;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(sink);
    engine::Time time;
    OslLogger::Route route(log, time, {});
    int evaluated = 0;
    // With the macros expanded to nothing no code refers to this lambda, so the attribute keeps
    // the compiler from warning about it.
    [[maybe_unused]] const auto message = [&] {
        ++evaluated;
        return std::string("costly");
    };

    OSL_LOG("Net", message());
    OSL_LOG_WARNING("Net", message());
    OSL_LOG_ERROR(message());
    OSL_LOG_EXCEPTION("Net", std::runtime_error(message()));

    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(sink->records().empty());
}

} // namespace
} // namespace Ostrel::Common
