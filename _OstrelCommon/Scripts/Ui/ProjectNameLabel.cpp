/*
 * Writes the built application's product name into the object's label once, at Awake; without a
 * label it silently does nothing.
 */
#include "_OstrelCommon/Scripts/Ui/ProjectNameLabel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Device/ApplicationInfo.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

namespace Ostrel::Common {

void ProjectNameLabel::Awake() {
    if (auto* label = gameObject().GetComponent<UiTextLabel>())
        label->SetText(engine::BuiltApplicationInfo().productName);
}

} // namespace Ostrel::Common
