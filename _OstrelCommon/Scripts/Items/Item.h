#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace Ostrel::Common {

// A kind of item; the asset itself is its identity.
struct ItemType : engine::Asset {};

// Something a player can be given.
struct Item : engine::Asset {
    engine::AssetRef<ItemType> type;

    static void DescribeFields(engine::FieldTable<Item>& fields);
    virtual void Grant() = 0;
};

// Several items given together, in list order. A bundle that holds itself,
// directly or through other bundles, is refused when it is read: granting
// it would never end.
struct BundleItem : Item {
    std::vector<engine::AssetRef<Item>> items;

    static void DescribeFields(engine::FieldTable<BundleItem>& fields);
    void Grant() override;

    // Whether the bundle is among its own items, directly or through others.
    bool ContainsItself() const;
};

// Registers "ItemType" and "BundleItem"; reading a bundle that contains
// itself fails with an AssetError naming its items.
void RegisterItemTypes(engine::TypeRegistry& assets);

} // namespace Ostrel::Common
