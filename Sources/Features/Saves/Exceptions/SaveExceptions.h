#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Ostrel {

// The message of a caught error ("unknown error" for one that is not a std::exception).
std::string ErrorMessageOf(const std::exception_ptr& error);

// Base of the save library's expected failures. The message is built once,
// from a fixed head, the optional additional info and the optional inner
// error's message.
class SaveException : public std::exception {
public:
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    const std::string& User() const { return user_; }

protected:
    SaveException(std::string user, std::string_view head, std::string_view info, std::exception_ptr inner);

private:
    std::string user_;
    std::string message_;
};

// A failure about one named save.
class NamedSaveException : public SaveException {
public:
    const std::string& Name() const { return name_; }

protected:
    NamedSaveException(std::string user, std::string name, std::string_view head, std::string_view info,
                       std::exception_ptr inner)
        : SaveException(std::move(user), head, info, std::move(inner))
        , name_(std::move(name)) {}

private:
    std::string name_;
};

// Failures that carry the error they were caused by (may be none).
class NoAccessToCloudException final : public SaveException {
public:
    NoAccessToCloudException(const std::string& user, std::string_view info,
                             std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class SavesFetchFailedException final : public SaveException {
public:
    SavesFetchFailedException(const std::string& user, std::string_view info,
                              std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class SaveFailedException final : public NamedSaveException {
public:
    SaveFailedException(const std::string& user, const std::string& name, std::string_view info,
                        std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class SaveRemoveFailedException final : public NamedSaveException {
public:
    SaveRemoveFailedException(const std::string& user, const std::string& name, std::string_view info,
                              std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class SaveAlreadyExistsException final : public NamedSaveException {
public:
    SaveAlreadyExistsException(const std::string& user, const std::string& name, std::string_view info);
};

class SaveDeserializationFailedException final : public NamedSaveException {
public:
    SaveDeserializationFailedException(const std::string& user, const std::string& name,
                                       std::string_view info);
};

class SaveNotFoundException final : public NamedSaveException {
public:
    SaveNotFoundException(const std::string& user, const std::string& name, std::string_view info);
};

} // namespace Ostrel
