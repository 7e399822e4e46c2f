#pragma once

#include "Engine/Core/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// Weak handle to an engine object: slot plus generation. Reads as null once
// the object is destroyed, even if its memory was reused. T may be an
// interface a component implements: build it with Ref(identity, pointer).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor)

    template <typename U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Ref(U* object) // NOLINT(google-explicit-constructor)
        : pointer_(object) {
        if (object) {
            handle_ = object->handle();
            table_ = object->table();
        }
    }

    template <typename U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Ref(U& object) // NOLINT(google-explicit-constructor)
        : Ref(&object) {}

    // A handle to `pointer` that lives exactly as long as `identity`.
    Ref(const Object& identity, T* pointer)
        : pointer_(pointer)
        , handle_(identity.handle())
        , table_(identity.table()) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) // NOLINT(google-explicit-constructor)
        : pointer_(other.pointer_)
        , handle_(other.handle_)
        , table_(other.table_) {}

    T* Get() const { return (table_ && table_->IsAlive(handle_)) ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    ObjectHandle handle() const { return handle_; }
    void Reset() { *this = Ref(); }

    // A handle of another type to the same object, null when the object is
    // gone or is not a U.
    template <typename U>
    Ref<U> As() const {
        T* object = Get();
        if (!object)
            return {};
        U* cast = dynamic_cast<U*>(object);
        if (!cast)
            return {};
        Ref<U> result;
        result.pointer_ = cast;
        result.handle_ = handle_;
        result.table_ = table_;
        return result;
    }

    // Two handles are equal when they name the same registration (both null
    // handles are equal too).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        const bool aliveA = Get() != nullptr;
        const bool aliveB = other.Get() != nullptr;
        if (!aliveA || !aliveB)
            return aliveA == aliveB;
        return handle_ == other.handle_ && table_ == other.table_;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    T* pointer_ = nullptr;
    ObjectHandle handle_;
    ObjectTablePtr table_;
};

} // namespace engine
