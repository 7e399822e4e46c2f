/*
 * Tests that broken documents are refused with an engine::AssetError naming the file, the JSON
 * pointer and the problem, and that a failed load leaves no asset behind. A table of bad fixtures
 * runs through one parameterised test, and a second table checks how long strings are shortened in
 * messages. The remaining tests build extreme files in a temporary folder: nesting at and past the
 * depth limit, oversized files and stray NUL bytes. Exact message texts are compared in many
 * places, so rewording an error means changing the tests too.
 */
#include "Engine/Assets/Internal/DocumentParser.h"
#include "Tests/Engine/Assets/TestAssets.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace test_assets;

// One bad fixture and the error it must produce. The file is listed apart from the id because
// loading one asset can fail in another that it refers to.
struct BadCase {
    std::string id;
    std::string file;    // the file the error names, under the fixture folder
    // Empty when the error concerns the document as a whole, such as a missing file or invalid
    // JSON.
    std::string pointer; // the JSON pointer it names
    std::string problem; // a part of what was expected
};

// GoogleTest finds this overload by argument type and shows the id for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.id;
}

class BadAssetData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadAssetData, NamesFilePointerAndExpectationAndLeavesNothingLoaded) {
    AssetFixture f;
    const BadCase& c = GetParam();
    try {
        f.database.Load(c.id);
        // Reached only when nothing was thrown. FAIL returns from the test, so the checks after
        // the try block run only after a caught error.
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file(), FixturesDir() + "/" + c.file + ".json") << error.what();
        EXPECT_EQ(error.pointer(), c.pointer) << error.what();
        // Matches a part of the problem, so the table can leave out the tail of long messages such
        // as parser details.
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
    EXPECT_EQ(f.database.loadedCount(), 0u) << "a failed load leaves nothing half-loaded";
    // Find does not load, so it shows that the failed asset was not kept under its id.
    EXPECT_EQ(f.database.Find(c.id), nullptr);
}

// Each row gives the id to load, the file at fault, the pointer and part of the problem. A pointer
// goes down to the exact element: /fields/waves/1/offset/1 is the y of the second wave's offset.
// The float range rows use 1e300 and -1e39, which fit a double but lie beyond the float limit of
// about 3.4e38, while 2e400 already overflows a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssetData,
    ::testing::Values(
        BadCase{"Configs/Missing", "Configs/Missing", "", "file not found"},
        BadCase{"Bad/BrokenJson", "Bad/BrokenJson", "", "expected valid JSON, parse error at line 1"},
        BadCase{"Bad/UnknownType", "Bad/UnknownType", "/type", "unknown type \"BoatConfig\""},
        BadCase{"Bad/MissingType", "Bad/MissingType", "/type", "the key is missing"},
        BadCase{"Bad/WrongFieldType", "Bad/WrongFieldType", "/fields/speed",
                "expected a number, found the string \"fast\""},
        BadCase{"Bad/Fraction", "Bad/Fraction", "/fields/damage",
                "expected an integer, found the number 2.5"},
        BadCase{"Bad/BadEnum", "Bad/BadEnum", "/fields/rarity",
                "expected one of \"Common\", \"Rare\", \"Epic\""},
        BadCase{"Bad/UnknownField", "Bad/UnknownField", "/fields/sped",
                "unknown field \"sped\"; known fields: speed"},
        BadCase{"Bad/Dangling", "Bad/Dangling", "/fields/captain", "no asset \"Units/Nobody\" exists"},
        BadCase{"Bad/DanglingAddressable", "Bad/DanglingAddressable", "/fields/reserve",
                "no asset \"Units/Nobody\" exists"},
        BadCase{"Bad/WrongReferenceType", "Bad/WrongReferenceType", "/fields/captain",
                "expected an asset of type UnitConfig, \"Signals/Start\" is a Signal"},
        BadCase{"Bad/BadListItem", "Bad/BadListItem", "/fields/waves/1/offset/1", "expected a number"},
        BadCase{"Bad/OutsideRoot", "Bad/OutsideRoot", "/fields/captain",
                "no asset \"../Assets/Units/Captain\""},
        BadCase{"Bad/FieldsOnMarker", "Bad/FieldsOnMarker", "/fields",
                "expected no fields (Signal has none)"},
        // The good assets loaded on the way are dropped with the bad one.
        BadCase{"Bad/GoodThenBad", "Bad/WrongFieldType", "/fields/speed", "expected a number"},
        BadCase{"Bad/HugeNumber", "Bad/HugeNumber", "", "expected a number within the range of a double"},
        BadCase{"Bad/HugeNumberInField", "Bad/HugeNumberInField", "/fields/size/1",
                "expected a number within the range of a double, number overflow parsing '2e400'"},
        BadCase{"Bad/FloatOutOfRange", "Bad/FloatOutOfRange", "/fields/speed",
                "expected a number within the range of a float, found the number 1e+300"},
        BadCase{"Bad/VectorOutOfRange", "Bad/VectorOutOfRange", "/fields/size/1",
                "expected a number within the range of a float, found the number -1e+39"},
        // The file name would end at the NUL and name "Units/Captain.json".
        BadCase{"Bad/NulInId", "Bad/NulInId", "/fields/captain", "expected an asset id, no asset"},
        // Cut short before the two-byte letter that spans the 40th byte.
        BadCase{"Bad/CutLetter", "Bad/CutLetter", "/fields/flagship",
                "expected true or false, found the string \"abcdefghijabcdefghijabcdefghijabcdefghi...\""}));

// Pins the layout of what(): file, pointer and problem, joined by a colon and a space.
TEST(AssetErrorTest, MessageReadsFilePointerProblem) {
    engine::AssetError error("Content/Configs/Ship.json", "/fields/speed", "expected a number, found null");
    EXPECT_STREQ(error.what(), "Content/Configs/Ship.json: /fields/speed: expected a number, found null");
}

// A string and the form in which an error message must show it, with three dots added when it was
// cut.
struct QuotedCase {
    std::string text;
    std::string shown; // between the quotes of the description
};

// Prints only the size, which keeps the long, partly non-ASCII text out of the test names and
// output.
void PrintTo(const QuotedCase& c, std::ostream* os) {
    *os << c.text.size() << " bytes";
}

class QuotedString : public ::testing::TestWithParam<QuotedCase> {};

// Long strings are cut to 40 bytes or less, never inside a character.
TEST_P(QuotedString, IsCutAtACharacterBoundary) {
    EXPECT_EQ(engine::DescribeJson(GetParam().text), "the string \"" + GetParam().shown + "\"");
}

// Thirty-eight one-byte letters put the character that follows right at the 40-byte limit. With
// the three-byte sign, a cut at 40 would keep two of its bytes, so the text goes back to 38
// letters plus dots. The two-byte letter after 38 ends exactly at 40 and stays whole.
const std::string k38(38, 'a');
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedString,
    ::testing::Values(QuotedCase{k38 + "\xC3\xA9", k38 + "\xC3\xA9"}, // 40 bytes: whole
                      QuotedCase{k38 + "a\xC3\xA9", k38 + "a..."},    // two bytes over 39..40
                      QuotedCase{k38 + "aa\xC3\xA9", k38 + "aa..."},  // cut right before it
                      QuotedCase{k38 + "\xE2\x82\xAC", k38 + "..."},  // three bytes over 38..40
                      QuotedCase{"a" + k38 + "\xF0\x9F\x9A\xA2", "a" + k38 + "..."}, // four bytes over 39..42
                      QuotedCase{std::string(41, 'b'), std::string(40, 'b') + "..."}));

// The bytes FF and FE never occur in valid UTF-8, and nlohmann's default dump throws on them. The
// description must instead show each as the replacement character, EF BF BD, so the caller gets an
// AssetError about the field and not an exception from the JSON library.
TEST(AssetErrorTest, AValueMadeInCodeThatIsNotUtf8IsDescribedNotThrownOn) {
    AssetFixture f;
    auto& captain = f.database.Load<CaptainConfig>("Units/Captain");
    const auto& fields = f.types.Find("CaptainConfig")->fields;
    engine::ReadContext context("editor");
    try {
        // Field 1 is damage, an integer, so any string is refused here and the description of that
        // string is what gets tested.
        fields[1].set(captain, std::string("lots\xff\xfe of damage"), context);
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.problem(),
                  "expected an integer, found the string \"lots\xEF\xBF\xBD\xEF\xBF\xBD of damage\"");
    }
}

TEST(AssetErrorTest, ADocumentNestedPastTheLimitIsRefusedWhereItGoesTooDeep) {
    AssetFixture f;
    try {
        f.database.Load("Bad/DeepDocument");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        // The asset object and its fields take two levels, the arrays the rest.
        std::string pointer = "/fields/waves";
        // The outermost waves array is level 3, and each /0 goes one level further. The loop adds
        // 254 of them for a limit of 256, which names level 257, the first one too deep.
        for (std::size_t i = 2; i < engine::AssetDatabase::kMaxDocumentDepth; ++i)
            pointer += "/0";
        EXPECT_EQ(error.pointer(), pointer);
        EXPECT_EQ(error.problem(), "expected at most 256 levels of nested arrays and objects");
    }
    EXPECT_EQ(f.database.loadedCount(), 0u);
}

TEST(AssetErrorTest, DocumentsNestedUpToTheLimitAreRead) {
    engine::test::TemporaryFolder folder;
    const std::size_t limit = engine::AssetDatabase::kMaxDocumentDepth;
    // 256 opening and 256 closing brackets give arrays inside arrays, with an empty one in the
    // middle.
    std::ofstream(folder.path() / "AtLimit.json") << std::string(limit, '[') << std::string(limit, ']');
    std::ofstream(folder.path() / "PastLimit.json")
        << std::string(limit + 1, '[') << std::string(limit + 1, ']');
    engine::TypeRegistry types;
    engine::AssetDatabase database(folder.path(), types);

    const nlohmann::json read = database.ReadDocument("AtLimit");
    const nlohmann::json* inner = &read;
    // Starts at 1 for the outermost array and adds one for each step inwards, so reaching the
    // empty innermost array gives the full depth.
    std::size_t depth = 1;
    for (; !inner->empty(); inner = &inner->front())
        ++depth;
    EXPECT_EQ(depth, limit);
    try {
        database.ReadDocument("PastLimit");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        std::string pointer;
        // The outermost array has the empty pointer, so 256 steps of /0 name the array at level
        // 257.
        for (std::size_t i = 0; i < limit; ++i)
            pointer += "/0";
        EXPECT_EQ(error.pointer(), pointer);
    }
}

// A million opening brackets stop at the depth limit: nothing walks them recursively.
TEST(AssetErrorTest, AMillionOpeningBracketsAreRefusedAtTheDepthLimit) {
    engine::test::TemporaryFolder folder;
    // The brackets are never closed, so the text is invalid JSON as well. Getting the depth error
    // shows that parsing stopped at the limit instead of running on to the end.
    std::ofstream(folder.path() / "Brackets.json") << std::string(1'000'000, '[');
    engine::TypeRegistry types;
    engine::AssetDatabase database(folder.path(), types);
    // Both ways into a document are tried, as each must apply the limit.
    for (const bool asAsset : {false, true}) {
        SCOPED_TRACE(asAsset ? "Load" : "ReadDocument");
        try {
            if (asAsset)
                database.Load("Brackets");
            else
                database.ReadDocument("Brackets");
            FAIL() << "expected an AssetError";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.problem(), "expected at most 256 levels of nested arrays and objects");
        }
    }
    EXPECT_EQ(database.loadedCount(), 0u);
}

// A file past the size limit is refused by its size, before it is read; the
// test file is sparse, so it takes no room on the disk.
TEST(AssetErrorTest, AFileLargerThanTheLimitIsRefusedUnread) {
    engine::test::TemporaryFolder folder;
    std::ofstream(folder.path() / "Huge.json") << "{\"type\": \"UnitConfig\"";
    // Growing the file fills it with zeros. 100 * 1024 * 1024 is the 104857600 bytes that the
    // message must report.
    std::filesystem::resize_file(folder.path() / "Huge.json", 100ull * 1024 * 1024);
    std::ofstream(folder.path() / "AtLimit.json") << "[]";
    // Exactly at the limit, which still counts as allowed; one side of the boundary is tested here
    // and the far side by Huge.json.
    std::filesystem::resize_file(folder.path() / "AtLimit.json", engine::detail::kMaxDocumentBytes);
    engine::TypeRegistry types;
    engine::AssetDatabase database(folder.path(), types);
    try {
        database.Load("Huge");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.pointer(), "");
        EXPECT_EQ(error.problem(), "expected a document of at most 16777216 bytes, found 104857600 bytes");
    }
    // At the limit the file is read: it fails for the zeros it is padded with, not for its size.
    try {
        database.ReadDocument("AtLimit");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        // The two brackets take offsets 0 and 1, so the first padding zero is at offset 2.
        EXPECT_EQ(error.problem(), "expected valid JSON, found a NUL byte at offset 2");
    }
}

// Zeros after a whole document (a torn write's padding) are not taken for its end.
TEST(AssetErrorTest, ANulByteAfterTheDocumentIsRefused) {
    engine::test::TemporaryFolder folder;
    // The length is given because a plain C string would end at the first NUL and write only [1].
    // The 12 bytes are 3 of document, 2 zeros and 7 of garbage, which puts the first NUL at offset
    // 3.
    std::ofstream(folder.path() / "Padded.json", std::ios::binary) << std::string("[1]\0\0garbage", 12);
    engine::TypeRegistry types;
    engine::AssetDatabase database(folder.path(), types);
    try {
        database.ReadDocument("Padded");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.problem(), "expected valid JSON, found a NUL byte at offset 3");
    }
}

TEST(AssetErrorTest, GoodAssetsStillLoadAfterABadOne) {
    AssetFixture f;
    EXPECT_THROW(f.database.Load("Bad/GoodThenBad"), engine::AssetError);
    auto& captain = f.database.Load<CaptainConfig>("Units/Captain");
    EXPECT_EQ(captain.damage, 4);
    // Only the captain counts. Assets that loaded properly on the way to the earlier failure were
    // dropped with it.
    EXPECT_EQ(f.database.loadedCount(), 1u);
}

// The gunner's document is valid; the error comes only from the type asked for.
TEST(AssetErrorTest, TypedLoadOfAnotherTypeFails) {
    AssetFixture f;
    EXPECT_THROW(f.database.Load<ShipConfig>("Units/Gunner"), engine::AssetError);
}

} // namespace
