/*
 * Turns action text into an InputActionAsset in one pass over its lines. The Parser cuts off
 * comments, splits each line into words and lets the first word choose the statement, which adds
 * to the map or action opened last. An opened map or action is checked for contents when it
 * closes: at the next statement that opens one, or at the end of the text. The first problem
 * throws, so a caller gets a complete asset or none.
 */
#include "Engine/Input/InputActionsText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {

// The casts matter: passing a negative char to the cctype functions is undefined, and bytes above
// 127 can be negative.
bool IsName(std::string_view word) {
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_'))
        return false;
    for (char c : word) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}

// The words are views into the text, not copies, so they hold only while the caller's text lives.
// A carriage return counts as space, so lines ending in CR LF split like others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing blanks leave i equal to start at the end of the line, and no empty word is
        // stored.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

class Parser {
public:
    Parser(const std::string& file, const Input& input)
        : file_(file)
        , input_(input) {}

    // Good for one call per Parser: the asset is moved out at the end and the line counter is not
    // reset.
    std::unique_ptr<InputActionAsset> Run(std::string_view text) {
        // A final line break ends the last line; it starts no empty one.
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            // Counted before the line is looked at, so blank and comment lines keep the numbers in
            // error messages right.
            ++line_;
            // The cut comes before the split, so '#' also ends a word: "map A#B" reads as "map A".
            if (const auto hash = line.find('#'); hash != std::string_view::npos)
                line = line.substr(0, hash);
            const auto words = Words(line);
            if (!words.empty())
                Statement(words);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        // An empty text runs no loop and leaves line_ at 0; errors still need a 1-based line.
        line_ = std::max(line_, 1);
        if (!asset_)
            Fail("expected 'actions NAME' naming the asset, found the end of the text");
        // No statement follows the last action and map, so their check for contents has to happen
        // here.
        CloseAction();
        CloseMap();
        if (asset_->maps().empty())
            Fail("expected at least one 'map NAME', found the end of the text");
        return std::move(asset_);
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw InputActionsError(file_, line_, problem);
    }
    // For problems noticed late: an action without bindings is found at a later statement but
    // reported at the line that declared it.
    [[noreturn]] void FailAt(int line, const std::string& problem) const {
        throw InputActionsError(file_, line, problem);
    }

    // The count includes the keyword, while the message leaves it out: "map A B" has 3 words where
    // 2 are expected, and reports 2 after 'map'.
    void ExpectCount(const std::vector<std::string_view>& words, std::size_t count, const char* form) const {
        if (words.size() != count)
            Fail(std::string("expected '") + form + "', found " + std::to_string(words.size() - 1) +
                 " word(s) after '" + std::string(words[0]) + "'");
    }

    std::string_view Name(std::string_view word, const char* what) const {
        if (!IsName(word))
            Fail(std::string("expected ") + what + " made of letters, digits and '_', found " + Quoted(word));
        return word;
    }

    void Statement(const std::vector<std::string_view>& words) {
        const std::string_view keyword = words[0];
        // Past this check asset_ is set for every keyword but 'actions', so the branches below use
        // it unchecked.
        if (!asset_ && keyword != "actions")
            Fail("expected 'actions NAME' as the first statement, found " + Quoted(keyword));
        if (keyword == "actions") {
            ExpectCount(words, 2, "actions NAME");
            if (asset_)
                Fail("expected one 'actions' statement, found a second one");
            asset_ = std::make_unique<InputActionAsset>(input_, std::string(Name(words[1], "an asset name")));
        } else if (keyword == "map") {
            ExpectCount(words, 2, "map NAME");
            // Closing first also clears action_, so a 'bind' directly after a new 'map' fails
            // instead of landing in the previous map's action.
            CloseAction();
            CloseMap();
            const std::string_view name = Name(words[1], "a map name");
            if (asset_->FindMap(name) != nullptr)
                Fail("expected a new map name, found " + Quoted(name) + " a second time");
            // The asset holds its maps through unique_ptr, so this pointer stays good as the list
            // grows; the same goes for actions in a map.
            map_ = &asset_->AddMap(std::string(name));
            mapLine_ = line_;
        } else if (keyword == "action") {
            ExpectCount(words, 3, "action NAME button|vector2");
            if (map_ == nullptr)
                Fail("expected 'map NAME' before the first action");
            CloseAction();
            const std::string_view name = Name(words[1], "an action name");
            if (map_->FindAction(name) != nullptr)
                Fail("expected a new action name in map '" + map_->name() + "', found " + Quoted(name) +
                     " a second time");
            // Left unset here; the last branch calls Fail, which never returns, so the type is
            // assigned before use.
            InputActionType type;
            if (words[2] == "button")
                type = InputActionType::Button;
            else if (words[2] == "vector2")
                type = InputActionType::Value;
            else
                Fail("expected the action kind 'button' or 'vector2', found " + Quoted(words[2]));
            action_ = &map_->AddAction(std::string(name), type);
            actionLine_ = line_;
        } else if (keyword == "bind") {
            ExpectCount(words, 2, "bind CONTROL");
            if (action_ == nullptr)
                Fail("expected 'action NAME KIND' before its first bind");
            auto control = InputControl::FromPath(words[1]);
            if (!control)
                Fail("expected a control such as mouse/left, touch/press, touch/position or keyboard/space, "
                     "found " +
                     Quoted(words[1]));
            // A button action takes only button controls and a vector2 action only the others:
            // "keyboard/space" under a vector2 action is refused.
            const bool wantsButton = action_->type() == InputActionType::Button;
            if (control->isButton() != wantsButton)
                Fail("expected a " +
                     std::string(wantsButton ? "button control" : "position or scroll control") +
                     " for the " + (wantsButton ? "button" : "vector2") + " action '" + action_->name() +
                     "', found " + Quoted(words[1]));
            action_->AddBinding(std::move(*control));
        } else {
            Fail("expected 'actions', 'map', 'action' or 'bind', found " + Quoted(keyword));
        }
    }

    // Does nothing but clear the pointer when no action is open, so callers need not check first.
    void CloseAction() {
        if (action_ != nullptr && action_->bindings().empty())
            FailAt(actionLine_,
                   "expected at least one 'bind CONTROL' for the action '" + action_->name() + "'");
        action_ = nullptr;
    }

    void CloseMap() {
        if (map_ != nullptr && map_->actions().empty())
            FailAt(mapLine_, "expected at least one action in the map '" + map_->name() + "'");
        map_ = nullptr;
    }

    // Held by reference, which suffices because the Parser lives only during ParseInputActions.
    // The Input goes on to the asset, which keeps its own reference and so must not outlive it.
    const std::string& file_;
    const Input& input_;
    int line_ = 0;
    std::unique_ptr<InputActionAsset> asset_;
    InputActionMap* map_ = nullptr;
    InputAction* action_ = nullptr;
    int mapLine_ = 0;
    int actionLine_ = 0;
};

} // namespace

std::unique_ptr<InputActionAsset> ParseInputActions(std::string_view text, const std::string& file,
                                                    const Input& input) {
    return Parser(file, input).Run(text);
}

} // namespace engine
