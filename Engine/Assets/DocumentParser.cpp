#include "Engine/Assets/Internal/DocumentParser.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/ReadContext.h"

#include <utility>
#include <vector>

namespace engine::detail {

namespace {

using Json = nlohmann::json;

// The parser's message without its "[json.exception...] " prefix.
std::string ParserMessage(const Json::exception& error) {
    std::string what = error.what();
    if (auto bracket = what.find("] "); what.rfind("[json", 0) == 0 && bracket != std::string::npos)
        what = what.substr(bracket + 2);
    return what;
}

// Builds the document from the parser's events, knowing at each event the
// JSON pointer of the value being read.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    DocumentBuilder(const std::string& file, std::size_t maxDepth)
        : file_(file)
        , maxDepth_(maxDepth) {}

    Json Take() { return std::move(root_); }

    bool null() override { return Place(nullptr); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(number_integer_t value) override { return Place(value); }
    bool number_unsigned(number_unsigned_t value) override { return Place(value); }
    bool number_float(number_float_t value, const string_t&) override { return Place(value); }
    bool string(string_t& value) override { return Place(std::move(value)); }
    bool binary(binary_t& value) override { return Place(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // A repeated key keeps its place and takes the later value.
        auto& members = levels_.back().container->get_ref<Json::object_t&>();
        auto member = members.try_emplace(std::move(name)).first;
        levels_.back().key = &member->first;
        levels_.back().slot = &member->second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
        // 406: a number too large for a double ("1e400").
        if (error.id == 406)
            Fail("expected a number within the range of a double, " + ParserMessage(error));
        throw AssetError(file_, "", "expected valid JSON, " + ParserMessage(error));
    }

private:
    struct Level {
        Json* container = nullptr;
        const std::string* key = nullptr; // of the member being read, in an object
        Json* slot = nullptr;             // where that member's value goes
    };

    Json* Add(Json&& value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& level = levels_.back();
        if (level.container->is_array()) {
            auto& elements = level.container->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *level.slot = std::move(value);
        return level.slot;
    }
    bool Place(Json&& value) {
        Add(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        if (levels_.size() >= maxDepth_)
            Fail("expected at most " + std::to_string(maxDepth_) + " levels of nested arrays and objects");
        Json* opened = Add(std::move(container));
        levels_.push_back({opened});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }

    // Fails at the value being read: in an array the element after the last
    // one added (an ancestor's element being read is the last one added).
    [[noreturn]] void Fail(std::string problem) const {
        ReadContext context(file_);
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if (level.container->is_array()) {
                const std::size_t count = level.container->size();
                context.Push(i + 1 == levels_.size() ? count : count - 1);
            } else if (level.key) {
                context.Push(*level.key);
            }
        }
        context.Fail(std::move(problem));
    }

    const std::string& file_;
    std::size_t maxDepth_;
    Json root_;
    std::vector<Level> levels_;
};

} // namespace

nlohmann::json ParseDocument(std::string_view text, const std::string& file, std::size_t maxDepth) {
    // JSON never holds a raw NUL, and the parser would take one for the end
    // of the text: a file padded with zeros after a torn write would read as whole.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw AssetError(file, "", "expected valid JSON, found a NUL byte at offset " + std::to_string(nul));
    DocumentBuilder builder(file, maxDepth);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        // Errors the parser throws instead of reporting them as events.
        throw AssetError(file, "", "expected valid JSON, " + ParserMessage(error));
    }
    return builder.Take();
}

} // namespace engine::detail
