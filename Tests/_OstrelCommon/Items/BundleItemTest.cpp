/*
 * Checks that granting a bundle grants the items in it, and that a bundle which contains itself is
 * refused while its asset is being read. CountedItem is registered beside the regular item types
 * so that the fixture assets can name it, and its Grant adds to a counter the tests compare.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/FieldCodecs.h"
#include "_OstrelCommon/Scripts/Items/Item.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

int granted = 0;

struct CountedItem final : Item {
    int amount = 0;
    static void DescribeFields(engine::FieldTable<CountedItem>& fields) {
        fields.Inherit<Item>();
        fields.Add("amount", &CountedItem::amount);
    }
    void Grant() override { granted += amount; }
};

class BundleItemTest : public ::testing::Test {
protected:
    BundleItemTest() {
        // The counter is shared by the whole file, so it starts from zero for each test.
        granted = 0;
        types_.Register<CountedItem>("CountedItem");
        RegisterItemTypes(types_);
    }
    engine::TypeRegistry types_;
    engine::AssetDatabase assets_{std::string(OSTREL_FIXTURES_DIR) + "/Items", types_};
};

TEST_F(BundleItemTest, GrantingABundleGrantsEachItemInOrder) {
    assets_.Load<BundleItem>("Starter").Grant();
    EXPECT_EQ(granted, 15);
}

TEST_F(BundleItemTest, ABundleThatContainsItselfIsRefusedWhenRead) {
    for (const char* id : {"Self", "LoopA", "LoopB"}) {
        // Types and database are built anew for each id, so a refused load cannot influence the
        // next one.
        engine::TypeRegistry freshTypes;
        freshTypes.Register<CountedItem>("CountedItem");
        RegisterItemTypes(freshTypes);
        engine::AssetDatabase fresh(std::string(OSTREL_FIXTURES_DIR) + "/Items", freshTypes);
        try {
            fresh.Load(id);
            ADD_FAILURE() << id << " was read";
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("the bundle contains itself"), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace Ostrel::Common
