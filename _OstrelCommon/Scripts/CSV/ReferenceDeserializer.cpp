/*
 * Turns serialized text into an asset reference by choosing a strategy for the property's type and
 * delegating to it. The type list is searched first, and the default strategy serves the types it
 * does not name.
 */
#include "_OstrelCommon/Scripts/CSV/ReferenceDeserializer.h"

#include "Engine/Assets/FieldCodecs.h"

namespace Ostrel::Common::CSV {

void ReferenceDeserializer::TypeStrategyPair::DescribeFields(engine::FieldTable<TypeStrategyPair>& fields) {
    fields.Add("typeName", &TypeStrategyPair::typeName);
    fields.Add("strategy", &TypeStrategyPair::strategy);
}

void ReferenceDeserializer::DescribeFields(engine::FieldTable<ReferenceDeserializer>& fields) {
    fields.Add("defaultStrategy", &ReferenceDeserializer::defaultStrategy);
    fields.Add("typeStrategies", &ReferenceDeserializer::typeStrategies);
}

ReferenceDeserializationStrategy* ReferenceDeserializer::StrategyFor(std::string_view propertyType) const {
    for (const TypeStrategyPair& pair : typeStrategies) {
        // The comparison is exact, and the first pair wins when a type is listed twice.
        if (pair.typeName == propertyType) {
            // Returned even when it is null, so a listed type without a strategy does not fall
            // back to the default.
            return pair.strategy.get();
        }
    }
    return defaultStrategy.get();
}

engine::Asset* ReferenceDeserializer::GetReference(std::string_view propertyType,
                                                   std::string_view serialized) const {
    ReferenceDeserializationStrategy* strategy = StrategyFor(propertyType);
    // The strategy also gets the type name, which lets one strategy serve several types.
    return strategy != nullptr ? strategy->GetReference(propertyType, serialized) : nullptr;
}

} // namespace Ostrel::Common::CSV
