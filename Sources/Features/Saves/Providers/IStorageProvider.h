#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel {

class ISave;

// Where the records of a multi-save service live (files on the device, or a
// cloud). Every operation does its work inside the call and reports a
// failure by throwing from it.
class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;

    // The saves of the user that storage holds, one record per save name.
    virtual std::vector<std::shared_ptr<ISave>> FetchSaves(std::string_view user) = 0;
    // Writes the record, giving it a new change tag.
    virtual void Save(const std::shared_ptr<ISave>& save) = 0;
    virtual void Remove(const std::shared_ptr<ISave>& save) = 0;
};

} // namespace Ostrel
