/*
 * Moves a model's anchors from scene data onto its entity and looks them up there. OnEntityCreated
 * passes the list to MergeInto, which fills one map per entity, shared by all wrappers that report
 * to it. GetEntityBodyPartTransform reads that map and falls back to the entity's own transform.
 */
#include "Sources/Features/BodyParts/BodyPartsWrapper.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <unordered_map>

namespace Ostrel {

void BodyPartTransformWrapper::DescribeFields(engine::FieldTable<BodyPartTransformWrapper>& fields) {
    fields.Add("key", &BodyPartTransformWrapper::key);
    fields.Add("transform", &BodyPartTransformWrapper::transform);
}

void BodyPartsWrapper::DescribeFields(engine::FieldTable<BodyPartsWrapper>& fields) {
    fields.Add("bodyParts", &BodyPartsWrapper::bodyParts);
}

// A cloned wrapper copies the list as it is, so its anchors still name the source's objects until
// they are mapped here.
void BodyPartsWrapper::RemapReferences(const engine::CloneMap& map) {
    for (BodyPartTransformWrapper& anchor : bodyParts)
        anchor.transform = map.Remap(anchor.transform);
}

void BodyPartsWrapper::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // An empty list is skipped, so it does not give the entity an empty component.
    if (GameEntity* entity = goe.entity(); entity != nullptr && !bodyParts.empty())
        MergeInto(*entity, bodyParts);
}

void BodyPartsWrapper::MergeInto(GameEntity& entity, const std::vector<BodyPartTransformWrapper>& anchors) {
    using Anchors = std::unordered_map<BodyPart, engine::Ref<engine::Transform>>;
    // An existing map is extended in place, which keeps the anchors of earlier wrappers; a
    // component holding a null map is treated like a missing one.
    std::shared_ptr<Anchors> merged = entity.hasBodyParts() ? entity.bodyParts().value : nullptr;
    if (!merged) {
        merged = std::make_shared<Anchors>();
        merged->reserve(anchors.size());
    }
    for (const BodyPartTransformWrapper& anchor : anchors) {
        // An anchor without an object still writes its entry. If one wrapper sets Head and a later
        // one has Head with no object, the lookup ends at the entity's own transform.
        engine::GameObject* object = anchor.transform.Get();
        (*merged)[anchor.key] = object != nullptr
                                    ? engine::Ref<engine::Transform>(*object, &object->transform())
                                    : engine::Ref<engine::Transform>();
    }
    entity.ReplaceBodyParts(merged);
}

engine::Transform* BodyPartsComponentExtensions::GetEntityBodyPartTransform(GameEntity& entity,
                                                                            BodyPart key) {
    if (entity.hasBodyParts() && entity.bodyParts().value) {
        const auto& anchors = *entity.bodyParts().value;
        if (auto found = anchors.find(key); found != anchors.end())
            if (engine::Transform* anchor = found->second.Get())
                return anchor;
    }
    return entity.hasTransform() ? entity.transform().instance.Get() : nullptr;
}

} // namespace Ostrel
