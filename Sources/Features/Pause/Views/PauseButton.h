/*
 * Declares a button view whose single flag decides what it asks for, so the same class serves for
 * both pausing and resuming.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class ButtonWrapper;

// A button that asks to pause (or resume) the run on submit.
class PauseButton : public engine::Cloneable<PauseButton, engine::Behaviour>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "PauseButton";

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void Request();

    static void DescribeFields(engine::FieldTable<PauseButton>& fields);

    bool pause = true;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    // Set only when Init has found the wrapper and subscribed to it, so it doubles as the mark
    // that the handler is already hooked.
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
