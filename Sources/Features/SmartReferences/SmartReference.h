// An asset that names one scene object. Entity indices key on the object
// itself (identity), never on an equal copy.
#pragma once

#include "Engine/Assets/Asset.h"

namespace Ostrel {

class SmartReference : public engine::Asset {
public:
    SmartReference() = default;
    SmartReference(const SmartReference&) = delete;
    SmartReference& operator=(const SmartReference&) = delete;
    ~SmartReference() override = default;
};

} // namespace Ostrel
