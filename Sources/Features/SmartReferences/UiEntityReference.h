#pragma once

#include "Engine/Core/Ref.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

#include <memory>

class Contexts;
class UiEntity;

namespace engine {
class CloneMap;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class UiObjectEntity;

// Names a ui entity by its smart reference or by a link to the bridge of its
// object; the reference wins when both are set.
class UiEntityReference {
public:
    UiEntityReference() = default;
    explicit UiEntityReference(UiObjectEntity& uoe);
    explicit UiEntityReference(std::shared_ptr<SmartReference> reference)
        : smartReference(std::move(reference)) {}

    // Looked up in the ui context of the process-wide root.
    UiEntity* Entity() const;
    UiEntity* Entity(Contexts& contexts) const;

    void RemapReferences(const engine::CloneMap& map);
    static void DescribeFields(engine::FieldTable<UiEntityReference>& fields);

    std::shared_ptr<SmartReference> smartReference;
    engine::Ref<UiObjectEntity> entityReference;
};

} // namespace Ostrel
