#pragma once

#include "Engine/Device/ApplicationInfo.h"
#include "Sources/Features/Saves/Data/DateTimeOffset.h"
#include "Sources/Features/Saves/Utils/SaveUtils.h"

#include <functional>
#include <string>

namespace Ostrel {

// What a multi-save service stamps created and changed saves with: the
// application's version text (MAJOR.MINOR.PATCH) and the local date-time.
struct SaveStamp {
    std::string applicationVersion = engine::BuiltApplicationInfo().version;
    std::function<DateTimeOffset()> now = &SaveUtils::LocalNow;

    void Created(ISave& save) const { SaveUtils::SetSaveCreationInfo(save, applicationVersion, Now()); }
    void Modified(ISave& save) const {
        SaveUtils::UpdateLastModificationMetaData(save, applicationVersion, Now());
    }
    DateTimeOffset Now() const { return now ? now() : SaveUtils::LocalNow(); }
};

} // namespace Ostrel
