// Display names of characters built from weighted rule sets, and the avatar table.
#pragma once

#include "Engine/Assets/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace Ostrel {

enum class Gender : int {
    NotDefined = 0,
    Male = 1,
    Female = 2,
};

inline constexpr std::pair<std::string_view, Gender> kGenders[] = {
    {"NotDefined", Gender::NotDefined}, {"Male", Gender::Male}, {"Female", Gender::Female}};
constexpr const auto& EnumEntries(Gender) {
    return kGenders;
}

struct RandomName {
    std::string name;
    Gender gender = Gender::NotDefined;

    static RandomName Empty() { return {}; }
    bool operator==(const RandomName&) const = default;
};

// One part of a name; the gender it returns (unless NotDefined) holds for the parts after it.
class NicknameRuleConfig : public engine::Asset {
public:
    virtual RandomName GetRandom(Gender gender, engine::Random& random) const = 0;
};

class RandomFromListNicknameRuleConfig final : public NicknameRuleConfig {
public:
    enum class Capitalization {
        NoChanges,
        FirstLetter,
        LastLetter,
        FirstAndLastLetter,
        EveryOtherLetter,
        AllLetters
    };

    std::vector<std::string> list; // kept for the editor; names come from the gendered lists
    std::vector<std::string> notDefinedList;
    std::vector<std::string> maleList;
    std::vector<std::string> femaleList;
    int noChangesWeight = 1000;
    int capitalizeFirstLetterWeight = 0;
    int capitalizeLastLetterWeight = 0;
    int capitalizeFirstAndLastLetterWeight = 0;
    int capitalizeEveryOtherLetterWeight = 0;
    int capitalizeAllLettersWeight = 0;

    // A word of the gender's candidates, recapitalised by a weighted draw;
    // no candidate gives the empty name.
    RandomName GetRandom(Gender gender, engine::Random& random) const override;
    // Upper-cases whole UTF-8 characters; an empty word stays empty.
    static std::string Capitalize(std::string_view word, Capitalization how);

    static void DescribeFields(engine::FieldTable<RandomFromListNicknameRuleConfig>& fields);
};

enum class NicknameNumberMode : int { Range = 0, MinMaxLength = 1 };

inline constexpr std::pair<std::string_view, NicknameNumberMode> kNicknameNumberModes[] = {
    {"Range", NicknameNumberMode::Range}, {"MinMaxLength", NicknameNumberMode::MinMaxLength}};
constexpr const auto& EnumEntries(NicknameNumberMode) {
    return kNicknameNumberModes;
}

class RandomNumberNicknameRuleConfig final : public NicknameRuleConfig {
public:
    using Mode = NicknameNumberMode;

    Mode mode = Mode::MinMaxLength;
    int minLength = 1;
    int maxLength = 4;
    int minValue = 0;
    int maxValue = 100;

    // Digits (leading zeros kept) of a length in [minLength, maxLength), or a value in [minValue, maxValue].
    RandomName GetRandom(Gender gender, engine::Random& random) const override;

    static void DescribeFields(engine::FieldTable<RandomNumberNicknameRuleConfig>& fields);
};

struct NicknameRuleSet {
    int weight = 0;
    std::vector<std::shared_ptr<NicknameRuleConfig>> rules;

    static void DescribeFields(engine::FieldTable<NicknameRuleSet>& fields) {
        fields.Add("weight", &NicknameRuleSet::weight);
        fields.Add("rules", &NicknameRuleSet::rules);
    }
};

class NicknameConfig final : public engine::Asset {
public:
    std::vector<NicknameRuleSet> ruleSets;

    // The parts of one set drawn by weight; empty with no set or no weight.
    std::string GetRandomNickname(Gender gender, engine::Random& random) const;

    static void DescribeFields(engine::FieldTable<NicknameConfig>& fields) {
        fields.Add("ruleSets", &NicknameConfig::ruleSets);
    }
};

struct AvatarEntry {
    std::string id;
    std::string sprite;

    bool operator==(const AvatarEntry&) const = default;
    static void DescribeFields(engine::FieldTable<AvatarEntry>& fields) {
        fields.Add("id", &AvatarEntry::id);
        fields.Add("sprite", &AvatarEntry::sprite);
    }
};

class AvatarConfig final : public engine::Asset {
public:
    std::vector<AvatarEntry> maleAvatars;
    std::vector<AvatarEntry> femaleAvatars;

    // NotDefined, or a gender without avatars, gives the empty entry.
    AvatarEntry GetRandomAvatar(Gender gender, engine::Random& random) const;
    // A female entry wins an id both lists use; an unknown id gives the empty entry.
    AvatarEntry GetAvatarWithId(const std::string& id) const;

    static void DescribeFields(engine::FieldTable<AvatarConfig>& fields) {
        fields.Add("maleAvatars", &AvatarConfig::maleAvatars);
        fields.Add("femaleAvatars", &AvatarConfig::femaleAvatars);
    }

private:
    mutable std::unordered_map<std::string, AvatarEntry> _byId;
    mutable bool _built = false;
};

} // namespace Ostrel
