#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Locale/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct LocalClock;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel::Common {

class LocalizationService;
class UiTextLabel;

// A label counting down to a point of local time ("1d5h", "4m05s"), showing
// at most `_significantDigits` units from the first one that is not zero.
// NOLINTBEGIN(readability-identifier-naming): the field names the scene data uses
class Counter : public engine::Cloneable<Counter, engine::Behaviour>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "Counter";

    std::string _daysFormat = "{0}d";
    std::string _hoursFormat = "{0}h";
    std::string _minutesFormat = "{0}m";
    std::string _secondsFormat = "{0:00}s";
    std::string _millisecondsFormat;
    float _updateRate = 1.0f;
    int _significantDigits = 2;
    std::string _prefix;
    std::string _suffix;
    bool _useLocalization = true;
    engine::Ref<UiTextLabel> _counterLabel;
    // NOLINTEND(readability-identifier-naming)

    void Inject(engine::InjectContext& context) override;
    void Init(LocalizationService* localization, const engine::LocalClock& clock);

    void Set(engine::DateTime point, bool turnOn);
    // Refreshes every `_updateRate` seconds until the point passes, then
    // stops and calls `finished` once.
    void On(std::function<void()> finished);
    void Off();
    void OverrideAffixes(std::optional<std::string> prefix, std::optional<std::string> suffix);
    void UpdateField() { UpdateField(false); }
    void UpdateField(bool forceUpdate);
    void Init();
    void HideCounterLabel();
    std::string BuildString(std::int64_t remainingTicks) const;
    // The time left in ticks; at or past the point it stops the counter and
    // gives 0.
    virtual std::int64_t UpdateCouter();

    engine::DateTime TimePoint() const { return _timePoint; }
    bool IsRunning() const { return _isRunning; }

    static void DescribeFields(engine::FieldTable<Counter>& fields);

protected:
    void Start() override { Init(); }

private:
    void ScheduleUpdate();
    engine::DateTime Now() const;

    LocalizationService* _localization = nullptr;
    const engine::LocalClock* _clock = nullptr;
    engine::DateTime _timePoint;
    bool _isRunning = false;
    std::function<void()> _finished;
};

} // namespace Ostrel::Common
