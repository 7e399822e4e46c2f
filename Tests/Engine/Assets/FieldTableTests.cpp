/*
 * Tests the field tables that describe an asset type to the registry, and the reading, writing and
 * editing done through them. The tests reach a field by its index, which follows the order of the
 * Add calls in TestAssets.h, so reordering those calls breaks them. Edits go through a ReadContext
 * and throw an AssetError when the value does not fit, and the object must then keep its old
 * value.
 */
#include "Tests/Engine/Assets/TestAssets.h"

#include <gtest/gtest.h>

namespace {

using namespace test_assets;

TEST(FieldTableTest, DescribesFieldsInDeclarationOrderWithKindsAndTooltips) {
    engine::TypeRegistry types;
    RegisterTestTypes(types);
    const engine::AssetType* captain = types.Find("CaptainConfig");
    ASSERT_NE(captain, nullptr);
    // Three fields are inherited from UnitConfig and come first; aura is the fourth.
    ASSERT_EQ(captain->fields.size(), 4u);
    EXPECT_EQ(captain->fields[0].name, "title");
    EXPECT_EQ(captain->fields[0].kind, engine::FieldKind::String);
    EXPECT_EQ(captain->fields[1].kind, engine::FieldKind::Int);
    EXPECT_EQ(captain->fields[1].tooltip, "Damage of one hit");
    EXPECT_EQ(captain->fields[2].kind, engine::FieldKind::Enum);
    EXPECT_EQ(captain->fields[3].kind, engine::FieldKind::Float);
    const engine::AssetType* ship = types.Find("ShipConfig");
    EXPECT_EQ(ship->fields[1].kind, engine::FieldKind::Vector);
    EXPECT_EQ(ship->fields[2].kind, engine::FieldKind::AssetReference);
    EXPECT_EQ(ship->fields[4].kind, engine::FieldKind::List);
    // A type without a DescribeFields function still registers and has an empty table.
    EXPECT_TRUE(types.Find("Signal")->fields.empty());
}

TEST(FieldTableTest, WritesWhatItReads) {
    AssetFixture f;
    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    // Writing turns references back into their ids and enums into names. The gunner's rarity was
    // read from a number and still comes out as "Rare".
    const nlohmann::json written = f.types.Find("ShipConfig")->write(ship);
    // Exact comparison works because 5.5 has an exact float form; a value like 0.1 would come back
    // slightly different as a double.
    EXPECT_EQ(written["speed"], 5.5);
    EXPECT_EQ(written["captain"], "Units/Captain");
    EXPECT_EQ(written["crew"][0], "Units/Gunner");
    EXPECT_EQ(written["waves"][0]["offset"], nlohmann::json::array({0.0, 1.0, 2.0}));
    EXPECT_EQ(written["reserve"], "Units/Reserve");
    EXPECT_EQ(f.types.Find("UnitConfig")->write(*ship.crew[0])["rarity"], "Rare");
}

TEST(FieldTableTest, FieldsAreReadAndEditedThroughTheRegistry) {
    AssetFixture f;
    auto& captain = f.database.Load<CaptainConfig>("Units/Captain");
    const auto& fields = f.types.Find("CaptainConfig")->fields;
    EXPECT_EQ(fields[2].get(captain), "Epic");
    engine::ReadContext context("editor");
    fields[1].set(captain, 42, context);
    EXPECT_EQ(captain.damage, 42);
    EXPECT_THROW(fields[1].set(captain, "lots", context), engine::AssetError);
    EXPECT_EQ(captain.damage, 42) << "a value that does not fit changes nothing";
    fields[3].set(captain, 1.25, context);
    EXPECT_FLOAT_EQ(captain.aura, 1.25f);

    auto& ship = f.database.Load<ShipConfig>("Configs/Ship");
    const auto& shipFields = f.types.Find("ShipConfig")->fields;
    // The first element, 5, is valid and only the second fails. Size must still be (2, 3), so the
    // vector has to be converted whole before it is stored.
    EXPECT_THROW(shipFields[1].set(ship, nlohmann::json::array({5, "x"}), context), engine::AssetError);
    EXPECT_EQ(ship.size, glm::vec2(2.0f, 3.0f));
    // The same rule for a list of records: count 9 is fine but the offset is not, so both old
    // waves remain and the first keeps its count of 3.
    const nlohmann::json badWaves = nlohmann::json::parse(R"([{"count": 9, "offset": [1, "x", 3]}])");
    EXPECT_THROW(shipFields[4].set(ship, badWaves, context), engine::AssetError);
    ASSERT_EQ(ship.waves.size(), 2u);
    EXPECT_EQ(ship.waves[0].count, 3);
}

// A C++ type may be registered under one name only, and a name may belong to one type only; each
// line breaks one of these rules.
TEST(FieldTableTest, RegistryRefusesDuplicates) {
    engine::TypeRegistry types;
    types.Register<UnitConfig>("UnitConfig");
    EXPECT_THROW(types.Register<UnitConfig>("Unit"), std::invalid_argument);
    EXPECT_THROW(types.Register<Signal>("UnitConfig"), std::invalid_argument);
}

TEST(FieldTableTest, IntegerFieldRefusesValuesOutOfRange) {
    struct Small {
        unsigned char level = 0;
        static void DescribeFields(engine::FieldTable<Small>& f) { f.Add("level", &Small::level); }
    };
    Small small;
    engine::ReadContext context("inline");
    // A plain cast would wrap 300 to 44 and -1 to 255, so the range must be checked before
    // narrowing. The maximum, 255, is accepted below.
    EXPECT_THROW(engine::FieldTable<Small>::Of().Read(small, {{"level", 300}}, context), engine::AssetError);
    EXPECT_THROW(engine::FieldTable<Small>::Of().Read(small, {{"level", -1}}, context), engine::AssetError);
    engine::FieldTable<Small>::Of().Read(small, {{"level", 255}}, context);
    EXPECT_EQ(small.level, 255);
}

} // namespace
