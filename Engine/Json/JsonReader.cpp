/*
 * Reads JSON text in one pass and reports what it finds as calls on a handler. ParseValue goes
 * down through opening brackets to a scalar or an empty container, and the loop in ParseDocument
 * then handles the commas and closing brackets, with `open_` standing in for a call stack. All
 * steps share the cursor `at_`; a step that fails records `failure_` at that cursor and returns
 * false, and the false passes straight up to Run. Only there is the offset turned into a line and
 * a column, so a successful parse never counts lines.
 */
#include "Engine/Json/JsonReader.h"

#include "Engine/Locale/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace engine {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Printable ASCII other than the quotation mark and the backslash: what a
// string holds as it stands.
bool IsPlain(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// The power of ten of the first significant digit of a well-formed number
// text that is not zero, the exponent saturated far beyond any double.
long long LeadingPowerOfTen(std::string_view number) {
    std::size_t at = number.front() == '-' ? 1 : 0;
    const std::size_t integerStart = at;
    while (at < number.size() && IsDigit(number[at])) {
        ++at;
    }
    const std::string_view integer = number.substr(integerStart, at - integerStart);
    long long power = 0;
    if (const auto first = integer.find_first_not_of('0'); first != std::string_view::npos) {
        // Digits before the point decide when one of them is not zero: "1234" gives 4 - 0 - 1 = 3.
        power = static_cast<long long>(integer.size() - first) - 1;
    } else if (at < number.size() && number[at] == '.') {
        ++at;
        // With a zero integer part, the zeros after the point count down: "0.05" has one, so its
        // first significant digit stands at power -2.
        long long zeros = 0;
        while (at < number.size() && number[at] == '0') {
            ++zeros;
            ++at;
        }
        power = -zeros - 1;
    }
    const auto exponentAt = number.find_first_of("eE", at);
    if (exponentAt == std::string_view::npos) {
        return power;
    }
    std::size_t digit = exponentAt + 1;
    const bool negative = digit < number.size() && number[digit] == '-';
    if (digit < number.size() && (number[digit] == '-' || number[digit] == '+')) {
        ++digit;
    }
    constexpr long long kSaturated = 1'000'000'000;
    long long exponent = 0;
    for (; digit < number.size(); ++digit) {
        // Clamping at each digit keeps a very long exponent from overflowing the integer, while
        // its sign and rough size still tell too large from too small.
        exponent = std::min(kSaturated, exponent * 10 + (number[digit] - '0'));
    }
    // The written exponent shifts the digit's own place: "0.05e3" gives -2 + 3 = 1, as the value
    // is 50.
    return power + (negative ? -exponent : exponent);
}

// A parser of RFC 8259 text made for one-pass reads: no recursion (the open
// containers are a string of brackets), strings without escapes handed over
// as views of the text, the others decoded into one reused buffer.
class Parser {
public:
    Parser(std::string_view text, JsonEventHandler& handler)
        : text_(text)
        , handler_(handler) {}

    std::optional<JsonParseError> Run() {
        // Editors may put a byte-order mark before the value.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3;
        }
        if (ParseDocument()) {
            return std::nullopt;
        }
        PlaceFailure();
        return std::move(failure_);
    }

private:
    // Each turn of the loop starts just after a complete value, or after a container has closed,
    // so only a comma or the innermost closing bracket may follow. For {"a":[1,2]} the first
    // ParseValue reports the object, the key, the array and 1, leaving "{[" in `open_`; the loop
    // then reads the comma and 2, and closes the array and the object.
    bool ParseDocument() {
        if (!ParseValue()) {
            return false;
        }
        while (!open_.empty()) {
            SkipSpace();
            const bool inObject = open_.back() == '{';
            const char next = Peek();
            if (next == ',') {
                ++at_;
                // A comma commits to another element, so a trailing one fails here: "[1,]" finds
                // no value and {"a":1,} finds no member name.
                if ((inObject && !ParseKey()) || !ParseValue()) {
                    return false;
                }
            } else if (next == (inObject ? '}' : ']')) {
                // The cursor passes the bracket before the handler is told, so a stop by the
                // handler is placed just after what it was told about.
                ++at_;
                open_.pop_back();
                if (!Forward(inObject ? handler_.EndObject() : handler_.EndArray())) {
                    return false;
                }
            } else if (AtEnd()) {
                return Fail("unexpected end of the text");
            } else {
                return Fail(inObject ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
        SkipSpace();
        return AtEnd() || Fail("unexpected text after the value");
    }

    // Reads one value: a scalar or an empty container whole, else the
    // openings of containers down to their first scalar, left open on `open_`.
    bool ParseValue() {
        while (true) {
            SkipSpace();
            if (AtEnd()) {
                return Fail("unexpected end of the text");
            }
            switch (text_[at_]) {
            case '{':
            case '[': {
                const bool object = text_[at_] == '{';
                // Checked before the cursor moves and before the handler hears of the container,
                // so the error points at the bracket that goes too deep. An empty container counts
                // as well: with 512 open, even "[]" is refused.
                if (open_.size() >= kMaxJsonDepth) {
                    return Fail("objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels");
                }
                ++at_;
                if (!Forward(object ? handler_.BeginObject() : handler_.BeginArray())) {
                    return false;
                }
                SkipSpace();
                // An empty container is closed here and never enters `open_`. The loop in
                // ParseDocument expects a value to have been read already, and going on would take
                // the closing bracket for the start of a value.
                if (Peek() == (object ? '}' : ']')) {
                    ++at_;
                    return Forward(object ? handler_.EndObject() : handler_.EndArray());
                }
                open_.push_back(object ? '{' : '[');
                if (object && !ParseKey()) {
                    return false;
                }
                // Goes round again for the container's first element, or for the first member's
                // value now that its key has been read.
                continue;
            }
            case '"':
                return ParseString() && Forward(handler_.String(string_));
            case 't':
                return Literal("true") && Forward(handler_.Bool(true));
            case 'f':
                return Literal("false") && Forward(handler_.Bool(false));
            case 'n':
                return Literal("null") && Forward(handler_.Null());
            default:
                // Whatever starts no other value ends up here, stray brackets and letters
                // included; ParseNumber refuses what cannot begin a number.
                return ParseNumber();
            }
        }
    }

    // A member name and its colon.
    bool ParseKey() {
        SkipSpace();
        if (Peek() != '"') {
            return Fail(AtEnd() ? "unexpected end of the text" : "expected a member name");
        }
        // `string_` holds one string at a time, so the name must reach the handler before the
        // member's value is parsed.
        if (!ParseString() || !Forward(handler_.Key(string_))) {
            return false;
        }
        SkipSpace();
        if (Peek() != ':') {
            return Fail("expected ':' after the member name");
        }
        ++at_;
        return true;
    }

    // Compares only the word's own length. In "truex" the literal is accepted and the "x" is
    // refused by whoever reads next, since no comma, bracket or end of text follows.
    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return Fail("unknown literal");
        }
        at_ += word.size();
        return true;
    }

    // Walks the grammar by hand first and converts afterwards, because std::from_chars is looser
    // than JSON: it would take "01" or "inf". Integers are tried at 64 bits, and what does not fit
    // goes on to the conversion to double.
    bool ParseNumber() {
        const std::size_t start = at_;
        const bool negative = Peek() == '-';
        if (negative) {
            ++at_;
        }
        // A zero must stand alone before the point or exponent: "0", "-0" and "0.5" pass, "01"
        // does not.
        if (Peek() == '0') {
            ++at_;
            if (IsDigit(Peek())) {
                return Fail("a number has no leading zero");
            }
        } else if (IsDigit(Peek())) {
            SkipDigits();
        } else if (negative) {
            return Fail("expected a digit after '-'");
        } else {
            return FailOnCharacter();
        }
        bool integer = true;
        if (Peek() == '.') {
            ++at_;
            if (!IsDigit(Peek())) {
                return Fail("expected a digit after the decimal point");
            }
            SkipDigits();
            integer = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') {
                ++at_;
            }
            if (!IsDigit(Peek())) {
                return Fail("expected a digit in the exponent");
            }
            SkipDigits();
            integer = false;
        }
        JsonNumber number;
        number.text = text_.substr(start, at_ - start);
        const char* first = number.text.data();
        const char* last = first + number.text.size();
        if (integer) {
            // The sign picks the type, so each half gets its full range: -9223372036854775808
            // still fits the signed one and 18446744073709551615 the unsigned one. One step beyond
            // either fails the conversion, and `kind` keeps its default of Other.
            if (negative && std::from_chars(first, last, number.signedValue).ec == std::errc()) {
                number.kind = JsonNumber::Kind::Signed;
                return Forward(handler_.Number(number));
            }
            if (!negative && std::from_chars(first, last, number.unsignedValue).ec == std::errc()) {
                number.kind = JsonNumber::Kind::Unsigned;
                return Forward(handler_.Number(number));
            }
        }
        const auto [end, error] = std::from_chars(first, last, number.realValue);
        if (error == std::errc::result_out_of_range) {
            // std::from_chars reports too large and too small with the same error, so the first
            // digit's power of ten decides: "1e400" gives 400 and is refused, "1e-400" gives -400
            // and becomes a zero.
            if (LeadingPowerOfTen(number.text) >= 0) {
                // Moves the cursor back so that the error points at the number's first character
                // instead of past its last.
                at_ = start;
                return Fail("the number " + std::string(number.text) + " is beyond the range of a double");
            }
            number.realValue = negative ? -0.0 : 0.0;
        } else if (error != std::errc() || end != last) {
            at_ = start;
            return Fail("the number " + std::string(number.text) + " does not read");
        }
        return Forward(handler_.Number(number));
    }

    // Reads the string at the cursor into `string_`.
    bool ParseString() {
        ++at_; // the opening quote
        const std::size_t start = at_;
        // Until the first escape the string is the text itself.
        while (true) {
            SkipPlain();
            if (AtEnd()) {
                return Fail("unterminated string");
            }
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == '"') {
                // No copy is made here; `string_` looks straight into the parsed text.
                string_ = text_.substr(start, at_ - start);
                ++at_;
                return true;
            }
            if (byte == '\\') {
                break;
            }
            if (!SkipNonPlain()) {
                return false;
            }
        }
        // The first escape means the decoded string differs from the text, so what was read so far
        // is copied and the rest is appended to it. In "ab\nc" the buffer starts as "ab", gains a
        // line feed from ParseEscape and then "c". Assigning also drops the previous string's
        // content but can reuse its storage.
        buffer_.assign(text_.data() + start, at_ - start);
        while (true) {
            const std::size_t runStart = at_;
            SkipPlain();
            buffer_.append(text_.data() + runStart, at_ - runStart);
            if (AtEnd()) {
                return Fail("unterminated string");
            }
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == '"') {
                string_ = buffer_;
                ++at_;
                return true;
            }
            if (byte == '\\') {
                if (!ParseEscape()) {
                    return false;
                }
                continue;
            }
            const std::size_t sequenceStart = at_;
            if (!SkipNonPlain()) {
                return false;
            }
            // The sequence has been checked by now and is copied byte for byte; nothing is encoded
            // again.
            buffer_.append(text_.data() + sequenceStart, at_ - sequenceStart);
        }
    }

    // A byte of a string that is neither plain nor a quote or backslash: a
    // control character (refused) or the lead of a UTF-8 sequence.
    bool SkipNonPlain() {
        if (static_cast<unsigned char>(text_[at_]) < 0x20) {
            return Fail("a control character in a string must be escaped");
        }
        const Utf8CodePoint sequence = DecodeUtf8(text_, at_);
        if (!sequence.valid) {
            // The cursor has not moved yet, so the error points at the first byte of the bad
            // sequence.
            return Fail("invalid UTF-8 in a string");
        }
        at_ += sequence.length;
        return true;
    }

    // Appends the escape's meaning to `buffer_`, so it may only be called once ParseString has
    // switched to the buffer. The cursor stands on the backslash at the start and just after the
    // whole escape on success.
    bool ParseEscape() {
        const std::size_t escapeStart = at_;
        ++at_; // the backslash
        if (AtEnd()) {
            return Fail("unterminated string");
        }
        static constexpr std::string_view kEscapes = "\"\\/bfnrt";
        static constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        const char escaped = text_[at_++];
        if (const auto index = kEscapes.find(escaped); index != std::string_view::npos) {
            // The two strings run in parallel: "n" is at index 5 of the first, and index 5 of the
            // second is the line feed.
            buffer_.push_back(kMeanings[index]);
            return true;
        }
        if (escaped != 'u') {
            at_ = escapeStart;
            return Fail("unknown escape in a string");
        }
        std::uint32_t code = 0;
        if (!HexQuad(code)) {
            return false;
        }
        // A low surrogate may only come as the second half of a pair, which is read below, so one
        // met here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            at_ = escapeStart;
            return Fail("a low surrogate without a high one before it");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") {
                at_ = escapeStart;
                return Fail("a high surrogate without a low one after it");
            }
            at_ += 2;
            if (!HexQuad(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                at_ = escapeStart;
                return Fail("a high surrogate without a low one after it");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(buffer_, static_cast<char32_t>(code));
        return true;
    }

    // Shifts four digits into `code`, which the caller must start at zero: "00e9" becomes 0xE9. A
    // wrong digit or the end of the text leaves the cursor on the spot where the digit was
    // expected.
    bool HexQuad(std::uint32_t& code) {
        for (int i = 0; i < 4; ++i, ++at_) {
            const char digit = Peek();
            code <<= 4;
            if (digit >= '0' && digit <= '9') {
                code |= static_cast<std::uint32_t>(digit - '0');
            } else if (digit >= 'a' && digit <= 'f') {
                code |= static_cast<std::uint32_t>(digit - 'a' + 10);
            } else if (digit >= 'A' && digit <= 'F') {
                code |= static_cast<std::uint32_t>(digit - 'A' + 10);
            } else {
                return Fail("expected four hexadecimal digits after \\u");
            }
        }
        return true;
    }

    void SkipPlain() {
        while (at_ < text_.size() && IsPlain(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    void SkipDigits() {
        while (IsDigit(Peek())) {
            ++at_;
        }
    }

    void SkipSpace() {
        while (at_ < text_.size()) {
            const char ch = text_[at_];
            // These four are the only whitespace JSON allows; other control characters or Unicode
            // spaces are left for the caller to refuse.
            if (ch != ' ' && ch != '\n' && ch != '\r' && ch != '\t') {
                return;
            }
            ++at_;
        }
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // The character at the cursor; a NUL past the end, which nothing accepts.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    // Needs a character at the cursor; ParseValue has ruled out the end of the text. Bytes that
    // would not print are shown in hex, so a byte of value 1 reads as "byte 0x01".
    bool FailOnCharacter() {
        const auto byte = static_cast<unsigned char>(text_[at_]);
        char shown[32];
        if (byte > 0x20 && byte < 0x7F) {
            std::snprintf(shown, sizeof shown, "'%c'", byte);
        } else {
            std::snprintf(shown, sizeof shown, "byte 0x%02X", byte);
        }
        return Fail(std::string("unexpected ") + shown + " where a value was expected");
    }

    // Returns false so that a caller can record the error and leave in one statement. The line and
    // column are placeholders until PlaceFailure runs.
    bool Fail(std::string message) {
        failure_ = JsonParseError{at_, 1, 1, std::move(message), false};
        return false;
    }

    // Passes on the handler's answer, recording a refusal as a stop so that Run has a failure to
    // return even though the text was not at fault.
    bool Forward(bool carryOn) {
        if (!carryOn) {
            failure_ = JsonParseError{at_, 1, 1, "stopped by the reader", true};
        }
        return carryOn;
    }

    // Turns the failure's offset into a line and a column for its message.
    void PlaceFailure() {
        JsonParseError& failure = *failure_;
        const std::string_view before = text_.substr(0, failure.offset);
        failure.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const auto lastBreak = before.rfind('\n');
        failure.column = lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
        failure.message +=
            " at line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column);
    }

    // Borrowed from the caller, as are the views of it given out in events; the text must stay
    // alive and unchanged during the parse.
    std::string_view text_;
    JsonEventHandler& handler_;
    std::size_t at_ = 0;
    std::string open_; // '{' or '[' per open container
    // The last string read: a view of `text_`, or of `buffer_` if it held an escape. The next
    // ParseString replaces it.
    std::string_view string_;
    std::string buffer_;
    std::optional<JsonParseError> failure_;
};

} // namespace

std::optional<JsonParseError> ParseJson(std::string_view text, JsonEventHandler& handler) {
    return Parser(text, handler).Run();
}

} // namespace engine
