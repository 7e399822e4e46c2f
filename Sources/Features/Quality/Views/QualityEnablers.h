#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyQualityLevelListener.h"
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

#include <string_view>
#include <utility>
#include <vector>

class Contexts;
class MetaEntity;

namespace Ostrel {

// Shows its target while the quality level compares with `level` as the
// comparison asks.
class EnableOnQualityLevel final : public engine::Cloneable<EnableOnQualityLevel, MonoEnabler>,
                                   public engine::IInjectable,
                                   public IAnyQualityLevelListener {
public:
    enum class Mode { EqualsOrLower = 0, Equals = 1, EqualsOrHigher = 2, NotEquals = 3 };

    EnableOnQualityLevel() = default;
    EnableOnQualityLevel(const EnableOnQualityLevel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyQualityLevelListener(other)
        , level(other.level)
        , levelMode(other.levelMode) {}
    EnableOnQualityLevel& operator=(const EnableOnQualityLevel&) = delete;

    QualityLevel level = QualityLevel::Unknown;
    // How the current level compares with `level` (the enabler's own `mode`
    // already names what it shows or hides).
    Mode levelMode = Mode::EqualsOrLower;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyQualityLevel(MetaEntity* entity, QualityLevel value) override;
    static bool Holds(Mode mode, QualityLevel value, QualityLevel level);
    static void DescribeFields(engine::FieldTable<EnableOnQualityLevel>& fields);

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
};

inline constexpr std::pair<std::string_view, EnableOnQualityLevel::Mode> kEnableOnQualityLevelModeNames[] = {
    {"EqualsOrLower", EnableOnQualityLevel::Mode::EqualsOrLower},
    {"Equals", EnableOnQualityLevel::Mode::Equals},
    {"EqualsOrHigher", EnableOnQualityLevel::Mode::EqualsOrHigher},
    {"NotEquals", EnableOnQualityLevel::Mode::NotEquals},
};
constexpr const auto& EnumEntries(EnableOnQualityLevel::Mode) {
    return kEnableOnQualityLevelModeNames;
}

// Shows its target only while the player may choose the quality level; the
// configuration does not change while the game runs, so it decides once.
class ManualQualityProfileSelectionEnabler final
    : public engine::Cloneable<ManualQualityProfileSelectionEnabler, MonoEnabler>,
      public engine::IInjectable {
public:
    ManualQualityProfileSelectionEnabler() = default;
    ManualQualityProfileSelectionEnabler(const ManualQualityProfileSelectionEnabler& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    ManualQualityProfileSelectionEnabler& operator=(const ManualQualityProfileSelectionEnabler&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(const QualityConfig& qualityConfig);
    static void DescribeFields(engine::FieldTable<ManualQualityProfileSelectionEnabler>& fields);
};

// Makes its camera the main camera at the listed levels: active and tagged
// "MainCamera" there, inactive and tagged "Disabled" elsewhere.
class QualityCameraChooser final : public engine::Cloneable<QualityCameraChooser, engine::Behaviour>,
                                   public engine::IInjectable,
                                   public IAnyQualityLevelListener {
public:
    static constexpr std::string_view kDisabledTag = "Disabled";

    QualityCameraChooser() = default;
    QualityCameraChooser(const QualityCameraChooser& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyQualityLevelListener(other)
        , levels(other.levels) {}
    QualityCameraChooser& operator=(const QualityCameraChooser&) = delete;

    std::vector<QualityLevel> levels;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyQualityLevel(MetaEntity* entity, QualityLevel value) override;
    static void DescribeFields(engine::FieldTable<QualityCameraChooser>& fields);

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
