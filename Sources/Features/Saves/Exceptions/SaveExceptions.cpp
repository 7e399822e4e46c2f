/*
 * Builds the texts of the save failures once, at construction, so that what() only hands out a
 * stored string. Each constructor composes a head from the user and, where there is one, the save
 * name, and passes it down to SaveException, where BuildMessage joins it with the info and the
 * cause's message. Classes that have a cause also keep it as an exception_ptr, so a handler can
 * rethrow the original error.
 */
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"

namespace Ostrel {
namespace {

// Empty info and a null inner error each leave out their whole section, heading included. With
// both absent the message is just the head.
std::string BuildMessage(std::string_view head, std::string_view info, const std::exception_ptr& inner) {
    std::string message(head);
    if (!info.empty()) {
        message.append("\n\nAdditional info:\n").append(info);
    }
    if (inner) {
        message.append("\n\nInner exception (innerException):\n").append(ErrorMessageOf(inner));
    }
    return message;
}

} // namespace

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, as
// std::rethrow_exception requires; BuildMessage tests it before calling.
std::string ErrorMessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        // Copied into the returned string while the exception is still held, so the result does
        // not depend on its lifetime.
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

// The views need to live only for this call, since BuildMessage copies them; the derived
// constructors rely on that when they pass a temporary string as the head.
SaveException::SaveException(std::string user, std::string_view head, std::string_view info,
                             const std::exception_ptr& inner)
    : _user(std::move(user))
    , _message(BuildMessage(head, info, inner)) {}

// The base is initialized before `_inner`, so the message is built from the cause before the
// pointer is moved into the member. The other classes with a cause depend on the same order.
NoAccessToCloudException::NoAccessToCloudException(const std::string& user, std::string_view info,
                                                   std::exception_ptr innerException)
    : SaveException(user, "Cannot access cloud! User='" + user + "'.", info, innerException)
    , _inner(std::move(innerException)) {}

SavesFetchFailedException::SavesFetchFailedException(const std::string& user, std::string_view info,
                                                     std::exception_ptr innerException)
    : SaveException(user, "Saves fetch for user '" + user + "' failed!", info, innerException)
    , _inner(std::move(innerException)) {}

SaveFailedException::SaveFailedException(const std::string& user, const std::string& name,
                                         std::string_view info, std::exception_ptr innerException)
    : NamedSaveException(user, name, "Save '" + name + "' for user '" + user + "' couldn't be saved!", info,
                         innerException)
    , _inner(std::move(innerException)) {}

SaveRemoveFailedException::SaveRemoveFailedException(const std::string& user, const std::string& name,
                                                     std::string_view info, std::exception_ptr innerException)
    : NamedSaveException(user, name, "Save '" + name + "' for user '" + user + "' couldn't be removed!", info,
                         innerException)
    , _inner(std::move(innerException)) {}

// Has no cause to report: the null pointer leaves the inner-error section out of the message, and
// details can come only through `info`.
SaveAlreadyExistsException::SaveAlreadyExistsException(const std::string& user, const std::string& name,
                                                       std::string_view info)
    : NamedSaveException(user, name, "Save '" + name + "' for user '" + user + " already exists!'", info,
                         nullptr) {}

SaveDeserializationFailedException::SaveDeserializationFailedException(const std::string& user,
                                                                       const std::string& name,
                                                                       std::string_view info)
    : NamedSaveException(user, name, "Save '" + name + "' for user '" + user + " couldn't be deserialized!'",
                         info, nullptr) {}

SaveNotFoundException::SaveNotFoundException(const std::string& user, const std::string& name,
                                             std::string_view info)
    : NamedSaveException(user, name, "Save '" + name + "' for user '" + user + " was not found!'", info,
                         nullptr) {}

} // namespace Ostrel
