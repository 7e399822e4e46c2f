// A configuration asset naming one signal, raised as a short-lived meta entity.
#pragma once

namespace Ostrel {

class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    virtual ~Signal() = default;
};

} // namespace Ostrel
