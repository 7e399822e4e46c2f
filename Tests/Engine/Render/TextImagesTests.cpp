/*
 * Checks that text drawing goes on without a font: the failure is logged once at error level with
 * the path, and labels get no image.
 */
#include "Engine/Core/Log.h"
#include "Engine/Render/Internal/TextImages.h"
#include "Engine/Text/TextStyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::detail {
namespace {

class RecordingSink final : public LogSink {
public:
    void Write(const LogRecord& record) override { records.push_back(record); }
    std::vector<LogRecord> records;
};

// No GL context is needed: without a font no image is ever made.
TEST(TextImages, AMissingFontIsAnErrorNamingTheFileAndLabelsStayBlank) {
    Log log;
    auto sink = std::make_shared<RecordingSink>();
    log.AddSink(sink);
    // The font is opened in the constructor, so the sink must be attached before this line to see
    // the error.
    TextImages images(log, "/no/such/folder/Missing.ttf");
    EXPECT_FALSE(images.hasFont());
    ASSERT_FALSE(sink->records.empty());
    EXPECT_EQ(sink->records.front().level, LogLevel::Error);
    EXPECT_NE(sink->records.front().message.find("/no/such/folder/Missing.ttf"), std::string::npos);

    TextStyle style;
    DrawItem label;
    label.kind = DrawKind::Text;
    label.text = "Play";
    label.textStyle = &style;
    EXPECT_EQ(images.ImageFor(label, 36.0f), nullptr);
    // Ending a frame must also work when no image was ever made.
    images.EndFrame();
}

} // namespace
} // namespace engine::detail
