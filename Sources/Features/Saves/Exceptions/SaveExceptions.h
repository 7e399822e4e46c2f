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
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    const std::string& User() const { return _user; }

protected:
    SaveException(std::string user, std::string_view head, std::string_view info,
                  const std::exception_ptr& inner);

private:
    std::string _user;
    std::string _message;
};

// A failure about one named save.
class NamedSaveException : public SaveException {
public:
    const std::string& Name() const { return _name; }

protected:
    NamedSaveException(std::string user, std::string name, std::string_view head, std::string_view info,
                       const std::exception_ptr& inner)
        : SaveException(std::move(user), head, info, inner)
        , _name(std::move(name)) {}

private:
    std::string _name;
};

// Failures that carry the error they were caused by (may be none).
class NoAccessToCloudException final : public SaveException {
public:
    NoAccessToCloudException(const std::string& user, std::string_view info,
                             std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

class SavesFetchFailedException final : public SaveException {
public:
    SavesFetchFailedException(const std::string& user, std::string_view info,
                              std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

class SaveFailedException final : public NamedSaveException {
public:
    SaveFailedException(const std::string& user, const std::string& name, std::string_view info,
                        std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
};

class SaveRemoveFailedException final : public NamedSaveException {
public:
    SaveRemoveFailedException(const std::string& user, const std::string& name, std::string_view info,
                              std::exception_ptr innerException);
    const std::exception_ptr& InnerException() const { return _inner; }

private:
    std::exception_ptr _inner;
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
