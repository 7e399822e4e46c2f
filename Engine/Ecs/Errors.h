// The framework's error types. Each carries a message and a hint; the text
// reported by what() is the message, a line feed and the hint.
#pragma once

#include <exception>
#include <string>

namespace ecs {

class EcsError : public std::exception {
public:
    EcsError(std::string message, std::string hint);

    const std::string& message() const noexcept { return message_; }
    const std::string& hint() const noexcept { return hint_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string message_;
    std::string hint_;
    std::string text_;
};

// Misuse of the entity API: adding a present component, reading or removing
// an absent one, changing a destroyed entity, an index outside the context.
class EntityError : public EcsError {
public:
    using EcsError::EcsError;
};

// The single entity of a group that holds more than one.
class GroupError : public EcsError {
public:
    using EcsError::EcsError;
};

// A second entity under a key that a primary index already holds.
class EntityIndexError : public EcsError {
public:
    using EcsError::EcsError;
};

// A matcher that cannot be built or does not fit its context.
class MatcherError : public EcsError {
public:
    using EcsError::EcsError;
};

// Context information that does not match the context's component count.
class ContextInfoError : public EcsError {
public:
    using EcsError::EcsError;
};

// Misuse of the owner set of an entity: retaining twice, releasing what one
// does not own.
class ReferenceCountError : public EcsError {
public:
    using EcsError::EcsError;
};

// Misuse of a context: reset while destroyed entities are still retained,
// index names registered twice or unknown, entities of another context.
class ContextError : public EcsError {
public:
    using EcsError::EcsError;
};

} // namespace ecs
