// Hides what a large tablet's screen does without: deactivates its object
// once, at start, on a device whose model is "iPad" followed by anything.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <string>

namespace Ostrel {

class SimpleIpadDisabler final : public engine::Cloneable<SimpleIpadDisabler, engine::Behaviour>,
                                 public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(std::string deviceModel) { _deviceModel = std::move(deviceModel); }

protected:
    void Start() override;

private:
    std::string _deviceModel;
};

} // namespace Ostrel
