#pragma once

namespace Ostrel {

// Something that can be switched on and off and asked which it is.
class IActivable {
public:
    virtual ~IActivable() = default;
    virtual void SetActive(bool value) = 0;
    virtual bool IsActive() = 0;
};

} // namespace Ostrel
