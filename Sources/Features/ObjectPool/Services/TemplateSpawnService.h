#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Contexts;

namespace engine {
class DiContainer;
class GameObject;
class Runtime;
class Transform;
} // namespace engine

namespace Ostrel {

// The one place where scene objects are made from templates at run time: it
// copies the template, places it, injects it and binds it to its game entity.
class TemplateSpawnService {
public:
    TemplateSpawnService(engine::DiContainer& container, Contexts& contexts, engine::Runtime& runtime);

    engine::GameObject& Spawn(const engine::GameObject& sceneObjectTemplate, const glm::vec3& position,
                              const glm::quat& rotation, const glm::vec3& scale, engine::Transform* parent,
                              bool useLocal, bool moveToActiveSceneIfNoParent);
    engine::GameObject& Spawn(const engine::GameObject& sceneObjectTemplate);

    // An active object gets its entity now; an inactive one only caches its processors.
    static void InitSceneObjectEntity(engine::GameObject& sceneObject);
    static void UpdateTransform(engine::Transform& transform, const glm::vec3& position,
                                const glm::quat& rotation, const glm::vec3& scale, bool useLocal);
    void ReparentTransform(engine::Transform* parent, engine::Transform& transform,
                           bool moveToActiveSceneIfNoParent);
    void MoveToActiveScene(engine::GameObject& sceneObject);

private:
    engine::DiContainer& _container;
    Contexts& _contexts;
    engine::Runtime& _runtime;
};

} // namespace Ostrel
