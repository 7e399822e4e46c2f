/*
 * Describes the item assets to the engine, grants bundles and keeps endless bundles out. When a
 * bundle is read, its registered bind step fills the fields first and then calls ContainsItself,
 * which searches the nested bundles through Reaches. Grant recurses through the same lists without
 * a check of its own and relies on that search having passed.
 */
#include "_OstrelCommon/Scripts/Items/Item.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/TypeRegistry.h"

#include <algorithm>

namespace Ostrel::Common {
namespace {

// Whether `bundle` is reached from `items`, through bundles not yet visited.
bool Reaches(const std::vector<engine::AssetRef<Item>>& items, const BundleItem* bundle,
             std::vector<const BundleItem*>& visited) {
    // Depth-first search. `visited` is shared by the whole recursion, so it also ends on a cycle
    // that does not include `bundle`: if A holds B, B holds C and C holds B, the search for A
    // visits B and C, skips the second B and returns false.
    for (const auto& item : items) {
        // The cast gives null both for an empty reference and for an item that is no bundle;
        // neither can lead further.
        const auto* inner = dynamic_cast<const BundleItem*>(item.get());
        if (inner == nullptr || std::find(visited.begin(), visited.end(), inner) != visited.end()) {
            continue;
        }
        if (inner == bundle) {
            return true;
        }
        // Marked before descending, or a cycle below `inner` would recurse forever.
        visited.push_back(inner);
        if (Reaches(inner->items, bundle, visited)) {
            return true;
        }
    }
    return false;
}

} // namespace

void Item::DescribeFields(engine::FieldTable<Item>& fields) {
    fields.Add("type", &Item::type);
}

void BundleItem::DescribeFields(engine::FieldTable<BundleItem>& fields) {
    fields.Inherit<Item>();
    fields.Add("items", &BundleItem::items);
}

bool BundleItem::ContainsItself() const {
    // Starts empty, without this bundle in it: a visited bundle is skipped, so listing it here
    // would hide the very match that is sought.
    std::vector<const BundleItem*> visited;
    return Reaches(items, this, visited);
}

void BundleItem::Grant() {
    for (const auto& item : items) {
        // Empty references are passed over. An item listed twice is granted twice, and a nested
        // bundle grants its whole content before the next entry.
        if (item) {
            item->Grant();
        }
    }
}

void RegisterItemTypes(engine::TypeRegistry& assets) {
    assets.Register<ItemType>("ItemType");
    // Registered by hand to check the whole bundle once its items are read:
    // of a cycle of bundles, the one read last sees it.
    engine::AssetType bundle;
    bundle.name = "BundleItem";
    bundle.type = typeid(BundleItem);
    bundle.create = [] { return std::make_unique<BundleItem>(); };
    bundle.bind = [](engine::Asset& asset, const nlohmann::json& document, engine::ReadContext& context) {
        auto& read = static_cast<BundleItem&>(asset);
        // A document without "fields" keeps the defaults of the new bundle; its empty item list
        // then passes the check below.
        if (const auto fields = document.find("fields"); fields != document.end()) {
            engine::ReadContext::Scope scope(context, "fields");
            engine::FieldTable<BundleItem>::Of().Read(read, *fields, context);
        }
        // Must follow the read, since the search walks the items just filled in.
        if (read.ContainsItself()) {
            engine::ReadContext::Scope scope(context, "fields");
            engine::ReadContext::Scope items(context, "items");
            context.Fail(
                "the bundle contains itself, directly or through other bundles; granting it would never end");
        }
    };
    bundle.write = [](const engine::Asset& asset) {
        return engine::FieldTable<BundleItem>::Of().Write(static_cast<const BundleItem&>(asset));
    };
    // The field table works on BundleItem while the asset type works on Asset, so each accessor is
    // wrapped in a lambda that casts down. The casts hold only for assets that really are bundles,
    // as those made by `create` are.
    for (const auto& field : engine::FieldTable<BundleItem>::Of().fields()) {
        bundle.fields.push_back({field.name, field.kind, field.tooltip,
                                 [write = field.write](const engine::Asset& asset) {
                                     return write(static_cast<const BundleItem&>(asset));
                                 },
                                 [read = field.read](engine::Asset& asset, const nlohmann::json& value,
                                                     engine::ReadContext& context) {
                                     read(static_cast<BundleItem&>(asset), value, context);
                                 },
                                 field.choices, field.nested, field.components});
    }
    // Moves `bundle` away, so everything must be set on it before this.
    assets.RegisterCustom(std::move(bundle));
}

} // namespace Ostrel::Common
