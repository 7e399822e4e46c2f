#pragma once

#include <stdexcept>

namespace Ostrel {

// An operation that a service offers through its interface but does not support.
class NotImplementedException final : public std::logic_error {
public:
    NotImplementedException()
        : std::logic_error("The method or operation is not implemented.") {}
};

} // namespace Ostrel
