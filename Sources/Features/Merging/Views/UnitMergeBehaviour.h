/*
 * Ties a sprite's outline to the life of a scene object's entity. The created and destroyed
 * callbacks begin and end the listening, and the candidate callbacks in between set the thickness.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IMergeCandidateListener.h"
#include "Sources/Generated/Events/Interfaces/IMergeCandidateRemovedListener.h"

#include <string_view>

class GameEntity;

namespace engine {
class SpriteRenderer;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// Outlines a unit while it is a merge candidate.
class UnitMergeBehaviour final : public engine::Cloneable<UnitMergeBehaviour, engine::Behaviour>,
                                 public ISceneObjectEntity,
                                 public IMergeCandidateListener,
                                 public IMergeCandidateRemovedListener {
public:
    // The outline shader's property.
    static constexpr std::string_view kThickness = "_Thickness";

    UnitMergeBehaviour() = default;
    // Copies the two editor fields only. The copy starts with no entity and index -1, so it
    // listens to nothing until its own OnEntityCreated and cannot remove the listeners of its
    // source.
    UnitMergeBehaviour(const UnitMergeBehaviour& other)
        : Cloneable(other)
        , ISceneObjectEntity(other)
        , IMergeCandidateListener(other)
        , IMergeCandidateRemovedListener(other)
        , outlineThickness(other.outlineThickness)
        , spriteRenderer(other.spriteRenderer) {}
    UnitMergeBehaviour& operator=(const UnitMergeBehaviour&) = delete;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnMergeCandidate(GameEntity* entity) override;
    void OnMergeCandidateRemoved(GameEntity* entity) override;
    static void DescribeFields(engine::FieldTable<UnitMergeBehaviour>& fields);

    // Thickness used while the unit is a candidate. The default 0 equals the value for other
    // units, so it has to be set for the mark to change anything.
    float outlineThickness = 0.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

protected:
    void OnDestroy() override;

private:
    void SetThickness(float value);
    void StopListening();

    // Not owned. It may be used only while the entity is enabled and its creation index equals the
    // stored one; null and -1 together mean that nothing is registered.
    GameEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

} // namespace Ostrel
