#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {

// Thrown by a container for a missing or ambiguous binding, a circular
// dependency, or a binding that cannot produce its object.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readable name of a C++ type for error messages ("Ostrel::UnitsService").
std::string TypeName(std::type_index type);

} // namespace engine
