/*
 * Sets its object active or inactive once the application's platform name is known, which happens
 * during injection.
 */
#include "_OstrelCommon/Scripts/Util/PlatformEnable.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/Application.h"
#include "Engine/Di/DiContainer.h"

#include <algorithm>

namespace Ostrel::Common {

void PlatformEnable::DescribeFields(engine::FieldTable<PlatformEnable>& fields) {
    fields.Add("platforms", &PlatformEnable::platforms);
    fields.Add("enable", &PlatformEnable::enable);
}

void PlatformEnable::Inject(engine::InjectContext& context) {
    Apply(context.Resolve<engine::Application>().info().platform);
}

void PlatformEnable::Apply(std::string_view platform) {
    // Names must match exactly, case included. An empty list matches nothing, so with `enable`
    // true the object is hidden.
    const bool listed = std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
    gameObject().SetActive(listed ? enable : !enable);
}

} // namespace Ostrel::Common
