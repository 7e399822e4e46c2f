#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedLevelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedZoneListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyMaxUnlockedLevelListener.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class Contexts;
class MetaEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

namespace Common {
class LocalizationService;
}

// How a label counts a level: over the whole track, or inside its zone.
enum class LevelLabelMode : std::int32_t { Absolute = 0, WithinZone = 1 };
inline constexpr std::pair<std::string_view, LevelLabelMode> kLevelLabelModes[] = {
    {"Absolute", LevelLabelMode::Absolute}, {"WithinZone", LevelLabelMode::WithinZone}};
constexpr const auto& EnumEntries(LevelLabelMode) {
    return kLevelLabelModes;
}

// The text shared by the level labels: a number, localized through a key
// when one is set. Its listeners and its language subscription end with it.
class LevelNumberLabelBase : public engine::Behaviour, public engine::IInjectable {
public:
    LevelNumberLabelBase() = default;
    // A copy takes the settings only: listeners and subscriptions are the original's.
    LevelNumberLabelBase(const LevelNumberLabelBase& other)
        : engine::Behaviour(other)
        , engine::IInjectable(other)
        , mode(other.mode)
        , localizationKey(other.localizationKey)
        , offset(other.offset) {}
    LevelNumberLabelBase& operator=(const LevelNumberLabelBase&) = delete;

    LevelLabelMode mode = LevelLabelMode::Absolute;
    std::string localizationKey = "LEVEL_NUM";
    int offset = 1;

    void Init(Contexts& contexts, Common::LocalizationService& localization);
    // The shown text; empty before anything is drawn.
    std::string Text() const;

protected:
    // The number to show before the offset, or false when there is none.
    virtual bool Number(int& number) const = 0;
    // Names the label in the line each new text logs.
    virtual std::string_view LogSource() const = 0;
    virtual void Listen(Contexts& contexts) = 0;
    void Draw();
    void OnDestroy() override;

    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _listener;

private:
    Common::LocalizationService* _localization = nullptr;
    Common::BetterEventSubscription<> _languageChange;
};

// The number of the loaded level.
class LevelLabel final : public engine::Cloneable<LevelLabel, LevelNumberLabelBase>,
                         public IAnyLoadedLevelListener {
public:
    static constexpr std::string_view kLogSource = "LevelLabel";

    void Inject(engine::InjectContext& context) override;
    void OnAnyLoadedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value, int index) override;
    static void DescribeFields(engine::FieldTable<LevelLabel>& fields);

protected:
    bool Number(int& number) const override;
    std::string_view LogSource() const override { return kLogSource; }
    void Listen(Contexts& contexts) override;
};

// The number of the furthest unlocked level of the loaded zone's track.
class NextLevelLabel final : public engine::Cloneable<NextLevelLabel, LevelNumberLabelBase>,
                             public IAnyLoadedZoneListener,
                             public IAnyMaxUnlockedLevelListener {
public:
    static constexpr std::string_view kLogSource = "NextLevelLabel";

    void Inject(engine::InjectContext& context) override;
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;
    void OnAnyMaxUnlockedLevel(MetaEntity* entity, const std::shared_ptr<LevelConfig>& value,
                               int index) override;
    static void DescribeFields(engine::FieldTable<NextLevelLabel>& fields);

protected:
    bool Number(int& number) const override;
    std::string_view LogSource() const override { return kLogSource; }
    void Listen(Contexts& contexts) override;
};

// The loaded zone's number, as plain digits.
class ZoneLabel final : public engine::Cloneable<ZoneLabel, engine::Behaviour>,
                        public engine::IInjectable,
                        public IAnyLoadedZoneListener {
public:
    static constexpr std::string_view kLogSource = "ZoneLabel";

    ZoneLabel() = default;
    ZoneLabel(const ZoneLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyLoadedZoneListener(other)
        , offset(other.offset) {}
    ZoneLabel& operator=(const ZoneLabel&) = delete;

    int offset = 1;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyLoadedZone(MetaEntity* entity, const std::shared_ptr<ZoneConfig>& value, int index,
                         const std::shared_ptr<ZoneList>& zoneList) override;
    std::string Text() const;
    static void DescribeFields(engine::FieldTable<ZoneLabel>& fields);

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
