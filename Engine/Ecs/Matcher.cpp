/*
 * Keeps a matcher's three index sets in one normal form and derives from them what matching,
 * comparing and printing need. Each setter rejects negative indices, sorts its set, removes
 * repeats and then calls Update, which rebuilds the merged index list, the all-of shortcut flag
 * and the hash. Equality and the text form read that stored state. The static helpers turn a list
 * of single-component matchers into plain indices and a names table before a setter is called.
 */
#include "Engine/Ecs/Matcher.h"

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Errors.h"

#include <algorithm>

namespace ecs {

namespace {

// Sorting has to come first, because std::unique only drops equal neighbours: {5, 2, 5} becomes
// {2, 5, 5} and then {2, 5}.
std::vector<int> SortedUnique(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void CheckNotNegative(const std::vector<int>& indices) {
    for (int index : indices) {
        if (index < 0) {
            throw MatcherError("A matcher cannot select the negative component index " +
                                   std::to_string(index) + ".",
                               "Build matchers from the component index constants of the context's lookup.");
        }
    }
}

// The golden ratio in the width of std::size_t, which is 32 bits on some targets.
constexpr std::size_t kHashSpread = sizeof(std::size_t) >= 8 ? static_cast<std::size_t>(0x9e3779b97f4a7c15ull)
                                                             : static_cast<std::size_t>(0x9e3779b9u);

// The result depends on the order of the calls, so sets must be sorted before they are hashed. The
// added constant makes even a value of 0 change a hash of 0.
void HashInto(std::size_t& hash, std::size_t value) noexcept {
    hash ^= value + kHashSpread + (hash << 6) + (hash >> 2);
}

// Falls back to the bare number when there is no table or the index lies outside it, so printing
// never reads past the names.
std::string NameOf(int index, const std::vector<std::string>* names) {
    if (names != nullptr && index >= 0 && static_cast<std::size_t>(index) < names->size()) {
        return (*names)[static_cast<std::size_t>(index)];
    }
    return std::to_string(index);
}

void AppendSet(std::string& text, const char* label, const std::vector<int>& indices,
               const std::vector<std::string>* names) {
    if (!text.empty()) {
        text += '.';
    }
    text += label;
    text += '(';
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += NameOf(indices[i], names);
    }
    text += ')';
}

} // namespace

bool MatcherBase::operator==(const MatcherBase& other) const noexcept {
    // The hash comes first as a cheap way to reject most unequal matchers before the vectors are
    // compared.
    return hash_ == other.hash_ && hasAnyOf_ == other.hasAnyOf_ && hasNoneOf_ == other.hasNoneOf_ &&
           allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
}

std::string MatcherBase::ToString() const {
    std::string text;
    // An empty all-of set is printed only when no other set was given, so a default matcher reads
    // "AllOf()" and not an empty string.
    if (!allOf_.empty() || (!hasAnyOf_ && !hasNoneOf_)) {
        AppendSet(text, "AllOf", allOf_, names_);
    }
    if (hasAnyOf_) {
        AppendSet(text, "AnyOf", anyOf_, names_);
    }
    if (hasNoneOf_) {
        AppendSet(text, "NoneOf", noneOf_, names_);
    }
    return text;
}

void MatcherBase::SetAllOf(std::vector<int> indices) {
    // Checked before the member is assigned, so a rejected list leaves the matcher as it was.
    CheckNotNegative(indices);
    allOf_ = SortedUnique(std::move(indices));
    Update();
}

void MatcherBase::SetAnyOf(std::vector<int> indices) {
    CheckNotNegative(indices);
    anyOf_ = SortedUnique(std::move(indices));
    hasAnyOf_ = true;
    Update();
}

void MatcherBase::SetNoneOf(std::vector<int> indices) {
    CheckNotNegative(indices);
    noneOf_ = SortedUnique(std::move(indices));
    hasNoneOf_ = true;
    Update();
}

std::vector<int> MatcherBase::SingleIndices(std::span<const MatcherBase* const> matchers) {
    std::vector<int> indices;
    indices.reserve(matchers.size());
    for (const MatcherBase* matcher : matchers) {
        // The count is taken over the merged sets, so a matcher that selects nothing is refused
        // too.
        if (matcher->indices().size() != 1) {
            throw MatcherError("The matcher " + matcher->ToString() + " selects " +
                                   std::to_string(matcher->indices().size()) +
                                   " components; a combination takes matchers that select exactly one.",
                               "Combine the matchers of single components, or combine component indices.");
        }
        indices.push_back(matcher->indices().front());
    }
    return indices;
}

const std::vector<std::string>*
MatcherBase::FirstNames(std::span<const MatcherBase* const> matchers) noexcept {
    for (const MatcherBase* matcher : matchers) {
        if (matcher->componentNames() != nullptr) {
            return matcher->componentNames();
        }
    }
    return nullptr;
}

void MatcherBase::Update() {
    // An empty none-of set excludes nothing and keeps the shortcut, whereas an any-of set that was
    // given, even empty, must still be tested by Matches.
    allOfOnly_ = !hasAnyOf_ && noneOf_.empty();
    indices_.clear();
    indices_.insert(indices_.end(), allOf_.begin(), allOf_.end());
    indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
    indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
    // All-of {2, 5}, any-of {1, 5} and none-of {7} merge into {1, 2, 5, 7}.
    indices_ = SortedUnique(std::move(indices_));

    std::size_t hash = 0;
    const auto hashSet = [&hash](std::size_t tag, const std::vector<int>& set) {
        // The tag marks where a set starts, so the same indices placed in different sets feed
        // different sequences into the hash.
        HashInto(hash, tag);
        for (int index : set) {
            HashInto(hash, static_cast<std::size_t>(index));
        }
    };
    hashSet(1, allOf_);
    if (hasAnyOf_) {
        hashSet(2, anyOf_);
    }
    if (hasNoneOf_) {
        hashSet(3, noneOf_);
    }
    hash_ = hash;
}

} // namespace ecs
