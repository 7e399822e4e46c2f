/*
 * Declares the quit button's view, which holds a plain pointer to a service it does not own and a
 * Ref to the button it listens to. Both stay empty until injection.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

#include <string_view>

namespace Ostrel {

class ApplicationService;
class ButtonWrapper;

// A button that quits the game in order when it is submitted.
class ApplicationQuitButton final : public engine::Cloneable<ApplicationQuitButton, engine::Behaviour>,
                                    public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ApplicationQuitButton";

    ApplicationQuitButton() = default;
    // Copies the base only: a clone starts with no service and no button, so it needs its own
    // injection to add its own callback.
    ApplicationQuitButton(const ApplicationQuitButton& other)
        : Cloneable(other) {}
    ApplicationQuitButton& operator=(const ApplicationQuitButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(ApplicationService& applicationService);

protected:
    void OnDestroy() override;

private:
    void Quit();

    ApplicationService* _applicationService = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
