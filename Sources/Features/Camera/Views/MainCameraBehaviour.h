#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <string_view>

class Contexts;

namespace Ostrel {

// Publishes the camera of its object as the meta MainCamera: when injected
// while its object is active, and every time it is enabled after that. It
// removes nothing when disabled, so the camera enabled last is the main one.
class MainCameraBehaviour : public engine::Cloneable<MainCameraBehaviour, engine::Behaviour>,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "MainCameraBehaviour";

    MainCameraBehaviour() = default;
    MainCameraBehaviour(const MainCameraBehaviour& other);

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

protected:
    void OnEnable() override;

private:
    void Publish();

    Contexts* _contexts = nullptr;
};

} // namespace Ostrel
