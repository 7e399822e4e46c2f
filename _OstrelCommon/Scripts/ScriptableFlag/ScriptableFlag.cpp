/*
 * Switches objects on or off by whether their flags are among those that are on. Flags match by
 * asset address, and a later change to ActiveFlags has no effect on an object until Init runs
 * again.
 */
#include "_OstrelCommon/Scripts/ScriptableFlag/ScriptableFlag.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"

#include <algorithm>

namespace Ostrel::Common {

void ActiveFlags::DescribeFields(engine::FieldTable<ActiveFlags>& fields) {
    fields.Add("list", &ActiveFlags::list);
}

// The null check keeps an unset reference from matching an unset entry in the list.
bool ActiveFlags::IsOn(const ScriptableFlag* flag) const {
    return flag != nullptr &&
           std::any_of(list.begin(), list.end(), [flag](const auto& on) { return on.get() == flag; });
}

void FlagSwitcher::DescribeFields(engine::FieldTable<FlagSwitcher>& fields) {
    fields.Add("behavior", &FlagSwitcher::behavior);
    fields.Add("flags", &FlagSwitcher::flags);
}

void FlagSwitcher::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ActiveFlags>());
}

void FlagSwitcher::Init(const ActiveFlags& activeFlags) {
    const bool anyOn = std::any_of(flags.begin(), flags.end(),
                                   [&](const auto& flag) { return activeFlags.IsOn(flag.get()); });
    // InactiveIfFlags inverts the result: with a flag on, true != true gives inactive. An empty
    // flags list counts as none on, so ActiveIfFlags then hides the object.
    gameObject().SetActive(anyOn != (behavior == Behavior::InactiveIfFlags));
}

} // namespace Ostrel::Common
