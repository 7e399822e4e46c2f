#include "Tests/Engine/Assets/TestAssets.h"

#include <gtest/gtest.h>

namespace {

using namespace test_assets;

struct BadCase {
    std::string id;
    std::string file;    // the file the error names, under the fixture folder
    std::string pointer; // the JSON pointer it names
    std::string problem; // a part of what was expected
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.id;
}

class BadAssetData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadAssetData, NamesFilePointerAndExpectationAndLeavesNothingLoaded) {
    AssetFixture f;
    const BadCase& c = GetParam();
    try {
        f.database.Load(c.id);
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.file(), FixturesDir() + "/" + c.file + ".json") << error.what();
        EXPECT_EQ(error.pointer(), c.pointer) << error.what();
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
    EXPECT_EQ(f.database.loadedCount(), 0u) << "a failed load leaves nothing half-loaded";
    EXPECT_EQ(f.database.Find(c.id), nullptr);
}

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
        BadCase{"Bad/GoodThenBad", "Bad/WrongFieldType", "/fields/speed", "expected a number"}));

TEST(AssetErrorTest, MessageReadsFilePointerProblem) {
    engine::AssetError error("Content/Configs/Ship.json", "/fields/speed", "expected a number, found null");
    EXPECT_STREQ(error.what(), "Content/Configs/Ship.json: /fields/speed: expected a number, found null");
}

TEST(AssetErrorTest, GoodAssetsStillLoadAfterABadOne) {
    AssetFixture f;
    EXPECT_THROW(f.database.Load("Bad/GoodThenBad"), engine::AssetError);
    auto& captain = f.database.Load<CaptainConfig>("Units/Captain");
    EXPECT_EQ(captain.damage, 4);
    EXPECT_EQ(f.database.loadedCount(), 1u);
}

TEST(AssetErrorTest, TypedLoadOfAnotherTypeFails) {
    AssetFixture f;
    EXPECT_THROW(f.database.Load<ShipConfig>("Units/Gunner"), engine::AssetError);
}

} // namespace
