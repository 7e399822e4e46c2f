#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"

#include <memory>

namespace engine {

// A factory for the binding "the first object of a type in the loaded
// scenes" (a scene being loaded counts):
//
//   c.Bind<GameController>().FromMethod(FromLoadedScenes<GameController>(scenes)).AsCached();
//
// The container does not own the object; it lives with its scene.
template <typename T>
auto FromLoadedScenes(const SceneManager& scenes) {
    return [&scenes](InjectContext&) -> std::shared_ptr<T> {
        T* found = scenes.FindFirstInLoadedScenes<T>();
        if (!found)
            throw DiError("No " + TypeName(typeid(T)) + " found in the loaded scenes");
        return std::shared_ptr<T>(std::shared_ptr<void>(), found);
    };
}

} // namespace engine
