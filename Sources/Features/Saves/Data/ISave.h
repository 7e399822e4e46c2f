#pragma once

#include "Sources/Features/Saves/Data/ISaveDataController.h"
#include "Sources/Features/Saves/Data/SaveEntries.h"
#include "Sources/Features/Saves/Data/Version.h"

#include <memory>
#include <string>

namespace Ostrel {

// One named set of typed values belonging to one storage user, with a count
// of changes since the last reset and metadata kept under reserved keys.
class ISave : public ISaveDataController {
public:
    virtual const std::string& User() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int DirtyCount() const = 0;

    virtual DateTimeOffset CreationDateTime() = 0;
    virtual void CreationDateTime(const DateTimeOffset& value) = 0;
    virtual DateTimeOffset LastModificationDateTime() = 0;
    virtual void LastModificationDateTime(const DateTimeOffset& value) = 0;
    // Reading throws std::invalid_argument when the stored text is not a version.
    virtual Version CreationVersion() = 0;
    virtual void CreationVersion(const Version& value) = 0;
    virtual Version LastModificationVersion() = 0;
    virtual void LastModificationVersion(const Version& value) = 0;
    virtual std::string ChangeTag() = 0;
    virtual void ChangeTag(std::string_view value) = 0;

    virtual void ResetDirtyCount() = 0;
    virtual SaveEntries GetAllSaveEntries() const = 0;

    // A deep copy.
    virtual std::shared_ptr<ISave> Clone() const = 0;
};

} // namespace Ostrel
