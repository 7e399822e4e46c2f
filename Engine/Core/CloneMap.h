#pragma once

#include "Engine/Core/ObjectHandle.h"
#include "Engine/Core/Ref.h"

#include <unordered_map>

namespace engine {

// Original-to-copy pairs of one instantiation (objects and components). A
// cloned component uses it to point its references into the template at the
// matching parts of the copy; references to anything outside stay as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies_[original.handle()] = &copy; }

    Object* Find(const Object& original) const { return FindHandle(original.handle()); }

    template <typename T>
    Ref<T> Remap(const Ref<T>& reference) const {
        T* target = reference.Get();
        if (!target)
            return reference;
        Object* copy = FindHandle(reference.handle());
        if (!copy)
            return reference;
        T* cast = dynamic_cast<T*>(copy);
        return cast ? Ref<T>(*copy, cast) : reference;
    }

    template <typename T>
    T* Remap(T* pointer) const {
        const Object* object = dynamic_cast<const Object*>(pointer);
        if (!object)
            return pointer;
        Object* copy = FindHandle(object->handle());
        T* cast = copy ? dynamic_cast<T*>(copy) : nullptr;
        return cast ? cast : pointer;
    }

    std::size_t size() const { return copies_.size(); }

private:
    Object* FindHandle(ObjectHandle handle) const {
        const auto found = copies_.find(handle);
        return found == copies_.end() ? nullptr : found->second;
    }

    std::unordered_map<ObjectHandle, Object*> copies_;
};

} // namespace engine
