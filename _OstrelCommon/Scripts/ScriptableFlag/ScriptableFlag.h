#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Di/Injectable.h"

#include <vector>

namespace Ostrel::Common {

// A named flag; the asset itself is its identity.
struct ScriptableFlag : engine::Asset {};

// The flags that are on.
struct ActiveFlags : engine::Asset {
    std::vector<engine::AssetRef<ScriptableFlag>> list;

    static void DescribeFields(engine::FieldTable<ActiveFlags>& fields);
    bool IsOn(const ScriptableFlag* flag) const;
};

// Shows or hides its object by flags, once, when the container injects it
// with the ActiveFlags asset (bound by whoever installs the scene).
class FlagSwitcher : public engine::Cloneable<FlagSwitcher, engine::Behaviour>, public engine::IInjectable {
public:
    enum class Behavior { ActiveIfFlags = 0, InactiveIfFlags = 1 };

    Behavior behavior = Behavior::ActiveIfFlags;
    std::vector<engine::AssetRef<ScriptableFlag>> flags;

    static void DescribeFields(engine::FieldTable<FlagSwitcher>& fields);

    void Inject(engine::InjectContext& context) override;
    // With ActiveIfFlags the object is active exactly when a listed flag is
    // on; with InactiveIfFlags exactly when none is.
    void Init(const ActiveFlags& activeFlags);
};

inline constexpr std::pair<std::string_view, FlagSwitcher::Behavior> kFlagSwitcherBehaviors[] = {
    {"ActiveIfFlags", FlagSwitcher::Behavior::ActiveIfFlags},
    {"InactiveIfFlags", FlagSwitcher::Behavior::InactiveIfFlags}};
constexpr const auto& EnumEntries(FlagSwitcher::Behavior) {
    return kFlagSwitcherBehaviors;
}

} // namespace Ostrel::Common
