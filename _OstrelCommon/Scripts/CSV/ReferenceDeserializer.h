#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Common {

// Turns a reference written in a spreadsheet cell into an asset; the
// concrete strategies are editor tools.
struct ReferenceDeserializationStrategy : engine::Asset {
    virtual engine::Asset* GetReference(std::string_view type, std::string_view serialized) = 0;
};

namespace CSV {

// Picks the strategy for a property's type: the first pair naming the type,
// else the default one.
struct ReferenceDeserializer : engine::Asset {
    struct TypeStrategyPair {
        std::string typeName; // the short name of a configuration type
        engine::AssetRef<ReferenceDeserializationStrategy> strategy;

        static void DescribeFields(engine::FieldTable<TypeStrategyPair>& fields);
    };

    engine::AssetRef<ReferenceDeserializationStrategy> defaultStrategy;
    std::vector<TypeStrategyPair> typeStrategies;

    static void DescribeFields(engine::FieldTable<ReferenceDeserializer>& fields);

    // The chosen strategy's reference; null when it has no strategy at all.
    engine::Asset* GetReference(std::string_view propertyType, std::string_view serialized) const;
    ReferenceDeserializationStrategy* StrategyFor(std::string_view propertyType) const;
};

} // namespace CSV
} // namespace Ostrel::Common
