/*
 * Turns a template into a ready object in a fixed order: copy, parent, inject, bind to an entity,
 * place. The object pool uses the full Spawn for new copies and calls the static helpers itself,
 * to place reused copies and to bind new ones after activation. Nothing is remembered about the
 * copies made here.
 */
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/GameObjectInjection.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

TemplateSpawnService::TemplateSpawnService(engine::DiContainer& container, Contexts& contexts,
                                           engine::Runtime& runtime)
    : _container(container)
    , _contexts(contexts)
    , _runtime(runtime) {}

engine::GameObject& TemplateSpawnService::Spawn(const engine::GameObject& sceneObjectTemplate) {
    return Spawn(sceneObjectTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f),
                 nullptr, false, true);
}

engine::GameObject& TemplateSpawnService::Spawn(const engine::GameObject& sceneObjectTemplate,
                                                const glm::vec3& position, const glm::quat& rotation,
                                                const glm::vec3& scale, engine::Transform* parent,
                                                bool useLocal, bool moveToActiveSceneIfNoParent) {
    engine::GameObject& copy = _runtime.Instantiate(sceneObjectTemplate);
    // The parent is set before placement, so local values are relative to the final parent.
    // Injection comes before the entity is bound, so the components already have their services by
    // then.
    ReparentTransform(parent, copy.transform(), moveToActiveSceneIfNoParent);
    engine::InjectGameObject(_container, copy);
    InitSceneObjectEntity(copy);
    UpdateTransform(copy.transform(), position, rotation, scale, useLocal);
    // A new copy keeps the template's scale whatever was asked for.
    copy.transform().SetLocalScale(sceneObjectTemplate.transform().localScale());
    return copy;
}

void TemplateSpawnService::InitSceneObjectEntity(engine::GameObject& sceneObject) {
    auto* goe = sceneObject.GetComponent<SceneObjectEntity>();
    if (goe == nullptr)
        return;
    // The whole parent chain counts: a copy that is itself active under an inactive parent takes
    // the Prewarm path.
    if (sceneObject.activeInHierarchy())
        goe->CreateEntityImmediate();
    else
        goe->Prewarm();
}

void TemplateSpawnService::UpdateTransform(engine::Transform& transform, const glm::vec3& position,
                                           const glm::quat& rotation, const glm::vec3& scale, bool useLocal) {
    // Under an unrotated, unscaled parent at x = 10, a position of x = 2 ends at world x = 12 when
    // local and at world x = 2 otherwise. Scale is local in both cases.
    if (useLocal) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    transform.SetLocalScale(scale);
}

void TemplateSpawnService::ReparentTransform(engine::Transform* parent, engine::Transform& transform,
                                             bool moveToActiveSceneIfNoParent) {
    // The object pool passes false for the flag, since it chooses the scene for parentless copies
    // itself.
    if (parent != nullptr)
        transform.SetParent(parent, true);
    else if (moveToActiveSceneIfNoParent)
        MoveToActiveScene(transform.gameObject());
}

void TemplateSpawnService::MoveToActiveScene(engine::GameObject& sceneObject) {
    // An object with a parent is left alone, as moving it would separate it from that parent.
    if (sceneObject.parent() == nullptr && sceneObject.scene() != _runtime.activeScene())
        _runtime.MoveGameObjectToScene(sceneObject, _runtime.activeScene());
}

} // namespace Ostrel
