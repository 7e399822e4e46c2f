#pragma once

#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {

// One failure standing for several: `Save` of a multi-save service when some
// records could not be written. The message is the fixed head only.
class AggregateSaveException final : public std::runtime_error {
public:
    AggregateSaveException(const std::string& message, std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error(message)
        , _inner(std::move(innerExceptions)) {}

    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }

private:
    std::vector<std::exception_ptr> _inner;
};

// A key-value operation of a multi-save service while no save is current.
class NoCurrentSaveException final : public std::logic_error {
public:
    NoCurrentSaveException()
        : std::logic_error("No save is current: load or create one first.") {}
};

// A write refused because the saves have not been read: until a fetch
// succeeds, a new or changed save could cover saves that were never read.
class SavesNotFetchedException final : public SaveException {
public:
    SavesNotFetchedException(const std::string& user, const std::string& operation)
        : SaveException(user,
                        "Saves for user '" + user + "' were not fetched; " + operation +
                            " is refused until a fetch succeeds, so that no save covers unread ones.",
                        {}, nullptr) {}
};

} // namespace Ostrel
