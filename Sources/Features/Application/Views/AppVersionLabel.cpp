/*
 * Builds a one-line description of the running build and writes it to a text label once, at
 * injection. Inject fetches the service, Init finds the label and Compose makes the text.
 */
#include "Sources/Features/Application/Views/AppVersionLabel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Device/Application.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

namespace Ostrel {

void AppVersionLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<AppInfoService>());
}

void AppVersionLabel::Init(const AppInfoService& appInfo) {
    auto* label = gameObject().GetComponent<Common::ITextLabel>();
    // The label is optional: an object without one stays as it is.
    if (label != nullptr)
        label->SetText(Compose(appInfo, appInfo.ApplicationInformation()));
}

// A release build in the editor gives "RF+editor", a debug build outside it "DF". The parts then
// fill {0} to {3} in order.
std::string AppVersionLabel::Compose(const AppInfoService& appInfo,
                                     const engine::ApplicationInfo& application) {
    std::string flags = application.isDebugBuild ? "D" : "R";
    flags += "F";
    if (application.isEditor)
        flags += "+editor";
    return engine::FormatComposite("{0}/v{1}/{2}/{3}", {application.platform, appInfo.CurrentVersion(), flags,
                                                        engine::FormatValue(appInfo.BuildDateTime(), "G")});
}

} // namespace Ostrel
