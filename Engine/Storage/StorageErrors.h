#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every failure the device store raises to its caller.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file-system operation of the store failed (carries the path and the reason).
class StorageIoError : public StorageError {
public:
    using StorageError::StorageError;
};

// The data folder is already held by another open store (another process, or
// another store of this one).
class StorageInUseError : public StorageError {
public:
    using StorageError::StorageError;
};

} // namespace engine
