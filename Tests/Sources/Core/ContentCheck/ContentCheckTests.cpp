/*
 * Runs the content checker over the shipped pack, which must give no problems, and over copies
 * that are each broken on purpose. A broken case edits the parsed JSON of one file in a temporary
 * copy and returns the JSON pointer at which the checker should complain. The test then looks for
 * a problem with that file, that pointer and a given piece of message. Because the untouched pack
 * has to be free of problems, those found in a copy can be put down to the edit.
 */
#include "Sources/Core/ContentCheck/ContentCheck.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Puts one problem on each line for failure messages; an empty list gives an empty string.
std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems)
        text += problem.ToString() + "\n";
    return text;
}

// The parser throws on malformed text, so a file that cannot be read as JSON ends the test here
// instead of giving an empty document.
Json ReadJson(const fs::path& file) {
    std::ifstream input(file);
    return Json::parse(input);
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// checker reads a complete file. Members are written in sorted key order, which may differ from
// the source file.
void WriteJson(const fs::path& file, const Json& document) {
    std::ofstream(file, std::ios::trunc) << document.dump(2);
}

// The pointer of the first member `key` holding a string, depth first.
std::optional<std::string> FindFirst(const Json& value, const std::string& key, const std::string& at = "") {
    // With key "type", {"objects": [{"type": "A"}]} gives "/objects/0/type". Members are visited
    // in sorted key order, not in the order of the file, which decides what counts as first.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string pointer = at + "/" + it.key();
            // A member with the right name but another kind of value is not a match; the search
            // goes on inside it.
            if (it.key() == key && it->is_string())
                return pointer;
            if (auto found = FindFirst(*it, key, pointer))
                return found;
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (auto found = FindFirst(value[i], key, at + "/" + std::to_string(i)))
                return found;
    }
    // Reached for plain values as well as for containers without a match, and it sends the caller
    // on to the next sibling.
    return std::nullopt;
}

// A copy of the shipped pack that one case breaks.
class ContentPack {
public:
    // Copies the whole pack, so that references from the edited file to others still resolve and
    // no case sees another's edits.
    ContentPack() { fs::copy(OSTREL_CONTENT_DIR, folder_.path(), fs::copy_options::recursive); }
    const fs::path& root() const { return folder_.path(); }
    // Edits one file's JSON and returns the pointer the edit names.
    std::string Edit(const std::string& id, const std::function<std::string(Json&)>& edit) {
        const fs::path file = root() / (id + ".json");
        Json document = ReadJson(file);
        // The callback changes the document in place, so it has to run before the document is
        // written back.
        std::string pointer = edit(document);
        WriteJson(file, document);
        return pointer;
    }

private:
    engine::test::TemporaryFolder folder_;
};

// The pack that ships is sound: every reference resolves and every rule holds.
TEST(ContentCheck, TheShippedPackHasNoProblem) {
    // Reads the shipped folder directly, without a copy, as nothing is changed here.
    const std::vector<ContentProblem> problems = CheckContent(OSTREL_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

struct BrokenPack {
    const char* name;
    // Relative to the pack's root and without the ".json" ending, which is added both when editing
    // and when comparing.
    std::string file; // the id of the file the problem is reported in
    // Breaks the document and returns the pointer the problem names.
    std::function<std::string(Json&)> edit;
    const char* problem; // a part of the message
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BrokenPack& pack, std::ostream* os) {
    *os << pack.name;
}

class ContentCheckOfABrokenPack : public ::testing::TestWithParam<BrokenPack> {};

TEST_P(ContentCheckOfABrokenPack, NamesTheFileThePointerAndTheProblem) {
    const BrokenPack& broken = GetParam();
    ContentPack pack;
    const std::string pointer = pack.Edit(broken.file, broken.edit);
    const std::vector<ContentProblem> problems = CheckContent(pack.root());
    // The generic form uses forward slashes on every platform, and the comparison with the
    // reported file is exact.
    const std::string file = (pack.root() / (broken.file + ".json")).generic_string();
    bool found = false;
    // All three parts must match in the same problem. Further problems are allowed, since one edit
    // can upset several rules.
    for (const ContentProblem& problem : problems)
        found = found || (problem.file == file && problem.pointer == pointer &&
                          problem.problem.find(broken.problem) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << file << ": " << pointer << ": ..." << broken.problem
                       << "...\nfound:\n"
                       << Describe(problems);
}

// Assigning through the pointer also creates a member that is absent, so a mistyped pointer adds a
// field instead of failing here.
std::string Replace(Json& document, const std::string& pointer, Json value) {
    document[Json::json_pointer(pointer)] = std::move(value);
    return pointer;
}

std::string ReplaceFirst(Json& document, const std::string& key, Json value) {
    const std::optional<std::string> pointer = FindFirst(document, key);
    // If the key is missing, the result is a text such as "(no template)", which is no valid
    // pointer; the case then fails and shows that text as the expected place.
    return pointer ? Replace(document, *pointer, std::move(value)) : std::string("(no ") + key + ")";
}

// Edits the offers of the scene's first merchant.
std::string EditMerchant(Json& scene, const std::function<void(Json&)>& edit) {
    // Stops at the first matching component and returns the pointer of the whole offer list, since
    // the rule counts the offers together and no single entry is to blame.
    Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Json& components = objects[i]["components"];
        for (std::size_t c = 0; c < components.size(); ++c)
            if (components[c]["type"] == "AddShopOffersComponent") {
                edit(components[c]["fields"]["shopOffers"]);
                return "/objects/" + std::to_string(i) + "/components/" + std::to_string(c) +
                       "/fields/shopOffers";
            }
    }
    // Like the text for a missing key, this matches no pointer, so a scene without a merchant
    // makes the case fail.
    return "(no merchant)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckOfABrokenPack,
    ::testing::Values(
        BrokenPack{"a missing template", "Scenes/Level01",
                   [](Json& d) { return ReplaceFirst(d, "template", "Templates/Units/Nobody"); },
                   "expected the id of a template of the pack, found \"Templates/Units/Nobody\""},
        BrokenPack{"a template naming a missing template", "Templates/Ui/Merge/MergeWindow",
                   [](Json& d) {
                       d["root"]["children"][0] = Json{{"template", "Templates/Ui/Nothing"}};
                       return std::string("/root/children/0/template");
                   },
                   "found \"Templates/Ui/Nothing\""},
        BrokenPack{"a level scene that does not exist", "Configs/Levels/Zones/Zone1",
                   [](Json& d) { return Replace(d, "/fields/levels/1/sceneName", "Level99"); },
                   "expected the name of a scene of the pack, found \"Level99\""},
        BrokenPack{"a saga map that does not exist", "Configs/Levels/Zones/Zone2",
                   [](Json& d) { return Replace(d, "/fields/sagaMap", "SagaMapZone9"); },
                   "found \"SagaMapZone9\""},
        BrokenPack{"a random unit in no merge family", "Configs/Units/UnitsConfig",
                   [](Json& d) {
                       // Removes a merge family, yet the problem is expected at the random unit
                       // entry that relied on it, in another part of the same document.
                       d["fields"]["merging"].erase(1);
                       return std::string("/fields/randomUnitTemplates/3/unit");
                   },
                   "Configs/Units/Duck stands in none"},
        BrokenPack{"no random unit prices", "Configs/Units/UnitsConfig",
                   [](Json& d) { return Replace(d, "/fields/randomUnitPrices", Json::array()); },
                   "expected at least one price"},
        BrokenPack{"every random unit gated", "Configs/Units/UnitsConfig",
                   [](Json& d) {
                       // Every entry has to be gated, because one ungated unit would satisfy the
                       // rule; the problem therefore names the list and not an entry.
                       for (Json& entry : d["fields"]["randomUnitTemplates"])
                           entry["isUnlockable"] = true;
                       return std::string("/fields/randomUnitTemplates");
                   },
                   "expected an entry with a unit that is not gated"},
        BrokenPack{"a merchant with three offers", "Scenes/Level02",
                   [](Json& d) { return EditMerchant(d, [](Json& offers) { offers.erase(0); }); },
                   "expected at least 4 offers of which 3 are not the heal, found 3 with 2 besides the heal"},
        BrokenPack{"a merchant with two offers besides the heal", "Scenes/Level02",
                   [](Json& d) {
                       // Replacing an offer keeps the count at 4 but lowers those besides the heal
                       // from 3 to 2, which tests the second half of the rule alone. Erasing one,
                       // as in the case before, breaks both halves.
                       return EditMerchant(d, [](Json& offers) { offers[0] = "Configs/Shop/HealItem"; });
                   },
                   "found 4 with 2 besides the heal"},
        BrokenPack{"a localisation key used but not defined", "Configs/Shop/HealItem",
                   [](Json& d) { return Replace(d, "/fields/displayName", "ITEM_NOWHERE"); },
                   "localisation key \"ITEM_NOWHERE\" is used but not defined"},
        BrokenPack{"an unknown component type", "Scenes/Level01",
                   [](Json& d) { return ReplaceFirst(d, "type", "NoSuchComponent"); },
                   "expected a registered component type, found \"NoSuchComponent\""},
        BrokenPack{"a field of the wrong type", "Configs/Units/Frog",
                   [](Json& d) { return Replace(d, "/fields/attackPower", "strong"); }, "expected"},
        BrokenPack{"an asset reference to nothing", "Configs/Shop/HealItem",
                   [](Json& d) { return Replace(d, "/fields/perkConfig", "Configs/Perks/Nothing"); },
                   "no asset \"Configs/Perks/Nothing\" exists"},
        // Device profiles are not assets: they are read as the runner reads them.
        BrokenPack{"a device profile that does not read", "Devices/Headless",
                   [](Json& d) {
                       // The edit is at "/dpi", but the expected pointer is empty: the problem is
                       // reported for the file as a whole, and the field shows up in the message.
                       Replace(d, "/dpi", "high");
                       return std::string();
                   },
                   "dpi"}));

// A file that is not JSON is one problem naming it; the rest is still checked.
TEST(ContentCheck, AFileThatIsNotJsonIsReportedAndTheRestChecked) {
    ContentPack pack;
    std::ofstream(pack.root() / "Configs/Units/Frog.json", std::ios::trunc) << "{ not json";
    // A second fault in an unrelated file shows that checking goes on after the unreadable one.
    // The returned pointer is not needed, as the search below goes by file and text.
    pack.Edit("Configs/Levels/Zones/Zone1",
              [](Json& d) { return Replace(d, "/fields/levels/0/sceneName", "Gone"); });
    const std::vector<ContentProblem> problems = CheckContent(pack.root());
    // Searches the full text of a problem, so the part may come from any piece of it, but the file
    // has to match exactly.
    const auto named = [&](const std::string& id, const std::string& part) {
        for (const ContentProblem& problem : problems)
            if (problem.file == (pack.root() / (id + ".json")).generic_string() &&
                problem.ToString().find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(named("Configs/Units/Frog", "expected valid JSON")) << Describe(problems);
    // Every asset that refers to the frog fails on it; it is still one problem.
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [&](const ContentProblem& problem) {
                                // Counts over all files, not just the frog's, so the same parse
                                // failure repeated under a file that refers to it would raise the
                                // count above one.
                                return problem.problem.find("expected valid JSON") != std::string::npos;
                            }),
              1)
        << Describe(problems);
    EXPECT_TRUE(named("Configs/Levels/Zones/Zone1", "found \"Gone\"")) << Describe(problems);
}

} // namespace
} // namespace Ostrel
