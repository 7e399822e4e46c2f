#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <vector>

namespace Ostrel::Common {

// The live components of one scene-singleton type T, as the singleton bases
// search them: every T registers when it wakes; entries of destroyed
// components are dropped at the next search.
template <typename T>
class SceneSingletonRegistry {
public:
    static void Add(T& component) { entries().push_back(engine::Ref<T>(&component)); }

    // The first registered component that is alive, not being destroyed and
    // active; none when there is no such component.
    static engine::Ref<T> FirstLive() {
        std::erase_if(entries(), [](const engine::Ref<T>& entry) { return !entry; });
        for (const engine::Ref<T>& entry : entries()) {
            T* candidate = entry.Get();
            if (!candidate->destroyRequested() && candidate->gameObject().activeInHierarchy()) {
                return entry;
            }
        }
        return {};
    }

    // The creation step's check: when another live instance exists, destroys
    // the whole scene object of `self` and returns true.
    static bool DestroyIfDuplicate(T& self, T* current) {
        if (current == nullptr || current == &self) {
            return false;
        }
        self.runtime().Destroy(self.gameObject());
        return true;
    }

private:
    static std::vector<engine::Ref<T>>& entries() {
        static std::vector<engine::Ref<T>> registered;
        return registered;
    }
};

} // namespace Ostrel::Common
