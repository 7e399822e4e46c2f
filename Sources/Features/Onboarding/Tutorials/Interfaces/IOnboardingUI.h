#pragma once

namespace Ostrel {

// A piece of tutorial UI that the show and hide steps drive.
class IOnboardingUI {
public:
    virtual ~IOnboardingUI() = default;
    // Whether the piece takes part when the UI is shown.
    virtual bool IsEnabled() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

} // namespace Ostrel
