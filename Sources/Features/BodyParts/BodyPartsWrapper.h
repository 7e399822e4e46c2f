// A model's named anchors, copied onto its entity, and their lookup.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Sources/Features/BodyParts/BodyPart.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <vector>

class GameEntity;

namespace engine {
class CloneMap;
}

namespace Ostrel {

// The anchor is the transform of the object named in the data.
struct BodyPartTransformWrapper {
    BodyPart key = BodyPart::Undefined;
    engine::Ref<engine::GameObject> transform;

    static void DescribeFields(engine::FieldTable<BodyPartTransformWrapper>& fields);
};

// Merges its anchors into the entity's: a later entry (or wrapper) naming the same kind wins.
class BodyPartsWrapper final : public engine::Cloneable<BodyPartsWrapper, engine::Behaviour>,
                               public ISceneObjectEntity {
public:
    BodyPartsWrapper() = default;
    BodyPartsWrapper(const BodyPartsWrapper& other)
        : Cloneable(other)
        , bodyParts(other.bodyParts) {}

    std::vector<BodyPartTransformWrapper> bodyParts;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<BodyPartsWrapper>& fields);

    // Writes the anchors into the entity's dictionary (made when missing).
    static void MergeInto(GameEntity& entity, const std::vector<BodyPartTransformWrapper>& anchors);
};

struct BodyPartsComponentExtensions {
    // The anchor of the kind, else the entity's own transform, else null.
    static engine::Transform* GetEntityBodyPartTransform(GameEntity& entity, BodyPart key);
};

} // namespace Ostrel
