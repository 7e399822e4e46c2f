#include "Engine/Json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every event as one word, so a test reads the whole stream at once.
class Transcript final : public JsonEventHandler {
public:
    std::vector<std::string> events;
    int stopAfter = -1;

    bool Null() override { return Add("null"); }
    bool Bool(bool value) override { return Add(value ? "true" : "false"); }
    bool Number(const JsonNumber& number) override {
        switch (number.kind) {
        case JsonNumber::Kind::Signed:
            return Add("int:" + std::to_string(number.signedValue));
        case JsonNumber::Kind::Unsigned:
            return Add("uint:" + std::to_string(number.unsignedValue));
        case JsonNumber::Kind::Other:
            break;
        }
        return Add("text:" + std::string(number.text));
    }
    bool String(std::string& value) override { return Add("str:" + value); }
    bool BeginObject() override { return Add("{"); }
    bool Key(std::string& name) override { return Add("key:" + name); }
    bool EndObject() override { return Add("}"); }
    bool BeginArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }

private:
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return stopAfter < 0 || static_cast<int>(events.size()) < stopAfter;
    }
};

TEST(JsonReader, NumbersComeWithTheirExactValueOrTheirOwnText) {
    Transcript transcript;
    const auto error = ParseJson(
        R"({"a":[9007199254740993,-5,18446744073709551615,0.1,1E5,123456789012345678901234567890],"b":"\u00e9\ud83d\ude00"})",
        transcript);
    ASSERT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(transcript.events,
              (std::vector<std::string>{"{", "key:a", "[", "uint:9007199254740993", "int:-5",
                                        "uint:18446744073709551615", "text:0.1", "text:1E5",
                                        "text:123456789012345678901234567890", "]", "key:b",
                                        "str:\xc3\xa9\xf0\x9f\x98\x80", "}"}));
}

TEST(JsonReader, MalformedTextIsAnErrorWithItsPlace) {
    for (const char* text : {"", "{", R"({"a":1,})", "[1 2]", "{} {}", R"("\ud83d")", "tru", "01"}) {
        Transcript transcript;
        const auto error = ParseJson(text, transcript);
        ASSERT_TRUE(error.has_value()) << text;
        EXPECT_FALSE(error->stoppedByHandler) << text;
        EXPECT_FALSE(error->message.empty()) << text;
    }
}

TEST(JsonReader, AHandlerCanStopTheParse) {
    Transcript transcript;
    transcript.stopAfter = 2;
    const auto error = ParseJson(R"({"a":1,"b":2})", transcript);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->stoppedByHandler);
    EXPECT_EQ(transcript.events.size(), 2U);
}

} // namespace
} // namespace engine
