#pragma once

#include "Engine/Core/Internal/ObjectTable.h"

#include <string>

namespace engine {

class Runtime;

// Base of everything the engine registers and hands out weak handles to:
// scene objects and their components. Identity (instance id, handle) belongs
// to one registered object and is never copied: a copy starts unregistered.
class Object {
public:
    virtual ~Object() = default;

    // Unique per engine instance while the engine lives; 0 before registration.
    int instanceId() const { return instanceId_; }
    ObjectHandle handle() const { return handle_; }
    const ObjectTablePtr& table() const { return table_; }
    // True from the moment destruction was requested (deferred or immediate).
    bool destroyRequested() const { return destroyRequested_; }
    // True while registered and not yet destroyed.
    bool IsAlive() const { return table_ && table_->IsAlive(handle_); }

protected:
    Object() = default;
    Object(const Object&)
        : Object() {}
    Object& operator=(const Object&) { return *this; }

private:
    friend class Runtime;

    ObjectTablePtr table_;
    ObjectHandle handle_;
    int instanceId_ = 0;
    bool destroyRequested_ = false;
    bool destroyStarted_ = false;
};

} // namespace engine
