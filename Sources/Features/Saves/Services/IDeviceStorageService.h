#pragma once

#include "Sources/Features/Saves/Data/ISaveDataController.h"

namespace Ostrel {

// Values that belong to the device (settings). Operations do their work
// inside the call and report a failure by throwing from it.
class IDeviceStorageService : public virtual ISaveDataController {
public:
    // Flushes to disk.
    virtual void Save() = 0;
    virtual void Load() = 0;
};

} // namespace Ostrel
