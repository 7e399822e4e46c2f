/*
 * Draws display names and avatars from configured lists. GetRandomNickname picks one rule set by
 * weight, then joins the parts its rules return, handing each rule the gender settled so far. A
 * rule returns either a word, recapitalised by a weighted draw of its own, or a number. Both
 * weighted draws work alike: a number below the sum of the positive weights is drawn, and the
 * first entry whose running sum exceeds it wins. The avatar lookups stand apart from this and
 * share only the gender.
 */
#include "Sources/Features/Units/Nicknames/NicknameTypes.h"

#include "Engine/Core/Random.h"
#include "Engine/Locale/Utf8.h"
#include "Engine/Text/RichText.h"

#include <array>
#include <cstddef>

namespace Ostrel {

namespace {

// The upper case of the letters of the Latin, Greek and Cyrillic alphabets that
// names use; any other character is its own upper case.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // Skips 0xF7, the division sign, which sits among the small letters; subtracting 0x20 would
    // turn it into the multiplication sign.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Capitals and small letters alternate here, the capital mostly on the even code point but
        // in these two runs on the odd one: 0x101 gives 0x100, while 0x13A gives 0x139. The four
        // characters excluded above have no capital just before them.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs ? (c % 2 == 0) : (c % 2 == 1))
            return c - 1;
        return c;
    }
    // 0x3C2, the final sigma, is left as it is, since subtracting 0x20 would give 0x3A2, which is
    // no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// One decoded character and the half-open byte range [begin, end) it takes up in the word.
struct Character {
    std::size_t begin;
    std::size_t end;
    char32_t codepoint;
};

// The start is saved before each decode because NextCodepoint moves index past the character it
// read; the loop ends when it returns false.
std::vector<Character> CharactersOf(std::string_view word) {
    std::vector<Character> characters;
    std::size_t index = 0;
    char32_t codepoint = 0;
    for (std::size_t begin = index; engine::NextCodepoint(word, index, codepoint); begin = index)
        characters.push_back({begin, index, codepoint});
    return characters;
}

} // namespace

// Positions count characters, not bytes, so a multi-byte last letter is still one letter.
// EveryOtherLetter turns "abcd" into "AbCd"; a one-letter word is upper-cased by every mode but
// NoChanges.
std::string RandomFromListNicknameRuleConfig::Capitalize(std::string_view word, Capitalization how) {
    const std::vector<Character> characters = CharactersOf(word);
    const std::size_t count = characters.size();
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < count; ++i) {
        bool upper = false;
        switch (how) {
        case Capitalization::NoChanges:
            break;
        case Capitalization::FirstLetter:
            upper = i == 0;
            break;
        case Capitalization::LastLetter:
            upper = i + 1 == count;
            break;
        case Capitalization::FirstAndLastLetter:
            upper = i == 0 || i + 1 == count;
            break;
        case Capitalization::EveryOtherLetter:
            upper = i % 2 == 0;
            break;
        case Capitalization::AllLetters:
            upper = true;
            break;
        }
        const Character& character = characters[i];
        const char32_t mapped = upper ? UpperOf(character.codepoint) : character.codepoint;
        if (mapped == character.codepoint)
            out.append(word.substr(character.begin, character.end - character.begin)); // bytes as they were
        else
            engine::AppendUtf8(out, mapped);
    }
    return out;
}

// The result carries the gender of the list its word came from, so it can be NotDefined even when
// a gender was asked for.
RandomName RandomFromListNicknameRuleConfig::GetRandom(Gender gender, engine::Random& random) const {
    std::vector<RandomName> candidates;
    const auto add = [&candidates](const std::vector<std::string>& words, Gender as) {
        for (const std::string& word : words)
            candidates.push_back({word, as});
    };
    // These words are open to every request; Male adds maleList, Female adds femaleList and
    // NotDefined adds both. A word listed twice is twice as likely.
    add(notDefinedList, Gender::NotDefined);
    if (gender != Gender::Female)
        add(maleList, Gender::Male);
    if (gender != Gender::Male)
        add(femaleList, Gender::Female);
    if (candidates.empty())
        return RandomName::Empty();
    RandomName picked =
        candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    const std::array<std::pair<int, Capitalization>, 6> weights{{
        {noChangesWeight, Capitalization::NoChanges},
        {capitalizeFirstLetterWeight, Capitalization::FirstLetter},
        {capitalizeLastLetterWeight, Capitalization::LastLetter},
        {capitalizeFirstAndLastLetterWeight, Capitalization::FirstAndLastLetter},
        {capitalizeEveryOtherLetterWeight, Capitalization::EveryOtherLetter},
        {capitalizeAllLettersWeight, Capitalization::AllLetters},
    }};
    // Summed in 64 bits so that six int weights cannot overflow. A negative weight counts as zero
    // here and must do so in the loop below too.
    long long total = 0;
    for (const auto& [weight, how] : weights)
        total += weight > 0 ? weight : 0;
    if (total <= 0)
        return picked;
    const int drawn = random.Range(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    long long running = 0;
    // With weights 3, 0, 0, 0, 0, 1 the total is 4: draws 0 to 2 stop at NoChanges and 3 goes on
    // to AllLetters. A zero weight does not raise the running sum, so it can't be the one that
    // passes the draw.
    for (const auto& [weight, how] : weights) {
        running += weight > 0 ? weight : 0;
        if (running > drawn) {
            picked.name = Capitalize(picked.name, how);
            break;
        }
    }
    return picked;
}

void RandomFromListNicknameRuleConfig::DescribeFields(
    engine::FieldTable<RandomFromListNicknameRuleConfig>& fields) {
    using Self = RandomFromListNicknameRuleConfig;
    fields.Add("list", &Self::list);
    fields.Add("notDefinedList", &Self::notDefinedList);
    fields.Add("maleList", &Self::maleList);
    fields.Add("femaleList", &Self::femaleList);
    fields.Add("noChangesWeight", &Self::noChangesWeight);
    fields.Add("capitalizeFirstLetterWeight", &Self::capitalizeFirstLetterWeight);
    fields.Add("capitalizeLastLetterWeight", &Self::capitalizeLastLetterWeight);
    fields.Add("capitalizeFirstAndLastLetterWeight", &Self::capitalizeFirstAndLastLetterWeight);
    fields.Add("capitalizeEveryOtherLetterWeight", &Self::capitalizeEveryOtherLetterWeight);
    fields.Add("capitalizeAllLettersWeight", &Self::capitalizeAllLettersWeight);
}

// The gender stays NotDefined, so a number between two words leaves the gender seen by later rules
// unchanged.
RandomName RandomNumberNicknameRuleConfig::GetRandom(Gender /*gender*/, engine::Random& random) const {
    RandomName result;
    switch (mode) {
    case Mode::MinMaxLength: {
        // The upper bound is exclusive: the defaults 1 and 4 give one to three digits. A length of
        // zero leaves the name empty.
        const int length = random.Range(minLength, maxLength);
        for (int i = 0; i < length; ++i)
            result.name.push_back(static_cast<char>('0' + random.Range(0, 10)));
        break;
    }
    case Mode::Range: {
        // Range excludes its upper bound, so a maxValue of 100 is passed as 101. The sum is tested
        // in 64 bits first because it would overflow an int at 0x7fffffff.
        const long long top = static_cast<long long>(maxValue) + 1;
        const int value =
            top > 0x7fffffffLL ? random.Range(minValue, maxValue) : random.Range(minValue, maxValue + 1);
        result.name = std::to_string(value);
        break;
    }
    }
    return result;
}

void RandomNumberNicknameRuleConfig::DescribeFields(
    engine::FieldTable<RandomNumberNicknameRuleConfig>& fields) {
    using Self = RandomNumberNicknameRuleConfig;
    fields.Add("mode", &Self::mode);
    fields.Add("minLength", &Self::minLength);
    fields.Add("maxLength", &Self::maxLength);
    fields.Add("minValue", &Self::minValue);
    fields.Add("maxValue", &Self::maxValue);
}

std::string NicknameConfig::GetRandomNickname(Gender gender, engine::Random& random) const {
    long long total = 0;
    for (const NicknameRuleSet& set : ruleSets)
        total += set.weight > 0 ? set.weight : 0;
    if (total <= 0)
        return {};
    const int drawn = random.Range(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    long long running = 0;
    for (const NicknameRuleSet& set : ruleSets) {
        running += set.weight > 0 ? set.weight : 0;
        if (running <= drawn)
            continue;
        std::string name;
        // Starting from NotDefined, a first word out of maleList makes this Male, and later list
        // rules then draw from notDefinedList and maleList only.
        Gender current = gender;
        for (const auto& rule : set.rules) {
            if (!rule)
                continue;
            const RandomName part = rule->GetRandom(current, random);
            name += part.name;
            if (part.gender != Gender::NotDefined)
                current = part.gender;
        }
        // Only the first set past the draw is used, even if its rules yield an empty name.
        return name;
    }
    return {};
}

AvatarEntry AvatarConfig::GetRandomAvatar(Gender gender, engine::Random& random) const {
    const std::vector<AvatarEntry>* list = gender == Gender::Female ? &femaleAvatars
                                           : gender == Gender::Male ? &maleAvatars
                                                                    : nullptr;
    if (list == nullptr || list->empty())
        return {};
    return (*list)[static_cast<std::size_t>(random.Range(0, static_cast<int>(list->size())))];
}

AvatarEntry AvatarConfig::GetAvatarWithId(const std::string& id) const {
    // Built at the first lookup and not again, so later changes to the lists do not show here.
    // Female entries are written last, which is what lets them replace a male entry with the same
    // id.
    if (!_built) {
        _byId.reserve(maleAvatars.size() + femaleAvatars.size());
        for (const AvatarEntry& entry : maleAvatars)
            _byId[entry.id] = entry;
        for (const AvatarEntry& entry : femaleAvatars)
            _byId[entry.id] = entry;
        _built = true;
    }
    const auto found = _byId.find(id);
    return found != _byId.end() ? found->second : AvatarEntry{};
}

} // namespace Ostrel
