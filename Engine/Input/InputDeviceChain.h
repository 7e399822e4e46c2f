#pragma once

#include "Engine/Input/InputDevice.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Several devices read as one, in the order given: the window's input and a
// script's virtual device both reach the game in the windowed runner.
class InputDeviceChain final : public IInputDevice {
public:
    explicit InputDeviceChain(std::vector<std::shared_ptr<IInputDevice>> devices)
        : devices_(std::move(devices)) {}

    void Poll(std::vector<InputEvent>& out) override {
        for (const auto& device : devices_) {
            if (device)
                device->Poll(out);
        }
    }

private:
    std::vector<std::shared_ptr<IInputDevice>> devices_;
};

} // namespace engine
