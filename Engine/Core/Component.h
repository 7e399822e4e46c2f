#pragma once

#include "Engine/Core/Object.h"

#include <memory>
#include <string>

namespace engine {

class CloneMap;
class GameObject;
class Transform;
class Runtime;

// A part of a scene object. The object owns its components in the order they
// were added. Every concrete component can copy itself (Clone) so that
// templates can be instantiated; derive from Cloneable<Derived, Base> to get
// the copy-constructor version for free.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const std::string& name() const;

    // A copy of this component's own state, not attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on a copy made by instantiation once the whole copied tree exists:
    // point references into the template at the matching copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

protected:
    Component() = default;
    Component(const Component& other)
        : Object(other) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Behaviour;

    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

// Clone() through Derived's copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
