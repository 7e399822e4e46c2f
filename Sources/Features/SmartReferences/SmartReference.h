// An asset that names one scene object. Entity indices key on the object
// itself (identity), never on an equal copy.
#pragma once

namespace Ostrel {

class SmartReference {
public:
    SmartReference() = default;
    SmartReference(const SmartReference&) = delete;
    SmartReference& operator=(const SmartReference&) = delete;
    virtual ~SmartReference() = default;
};

} // namespace Ostrel
