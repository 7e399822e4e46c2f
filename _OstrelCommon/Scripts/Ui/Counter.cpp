/*
 * Shows the time left until a set point as text on a label and calls a callback once when the
 * point is reached. Set stores the point and writes the first text; On starts a chain of delayed
 * refreshes, where each one computes the time left, rewrites the label and books the next.
 * Reaching the point or calling Off ends the chain. The clock and localization come from
 * injection, but the counter also works without them.
 */
#include "_OstrelCommon/Scripts/Ui/Counter.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Scene/SceneFields.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <exception>

namespace Ostrel::Common {

void Counter::DescribeFields(engine::FieldTable<Counter>& fields) {
    fields.Add("_daysFormat", &Counter::_daysFormat);
    fields.Add("_hoursFormat", &Counter::_hoursFormat);
    fields.Add("_minutesFormat", &Counter::_minutesFormat);
    fields.Add("_secondsFormat", &Counter::_secondsFormat);
    fields.Add("_millisecondsFormat", &Counter::_millisecondsFormat);
    // ScheduleUpdate uses this as its delay; zero would ask for the next refresh with no wait at
    // all.
    fields.AddChecked(
        "_updateRate", &Counter::_updateRate, [](float value) { return value > 0.0f; },
        "a positive number of seconds");
    fields.Add("_significantDigits", &Counter::_significantDigits, "How many time units are shown at most");
    fields.Add("_prefix", &Counter::_prefix);
    fields.Add("_suffix", &Counter::_suffix);
    fields.Add("_useLocalization", &Counter::_useLocalization, "The affixes are localization keys");
    fields.Add("_counterLabel", &Counter::_counterLabel, "Its own object's label when left out");
}

void Counter::Inject(engine::InjectContext& context) {
    Init(&context.Resolve<LocalizationService>(), context.Resolve<engine::LocalClock>());
}

// Only the clock's address is kept, so the clock must outlive this counter.
void Counter::Init(LocalizationService* localization, const engine::LocalClock& clock) {
    _localization = localization;
    _clock = &clock;
}

engine::DateTime Counter::Now() const {
    return _clock != nullptr ? _clock->Now() : engine::LocalNow();
}

// A label assigned in the fields wins over the object's own. With neither, the counter still runs
// and just writes no text.
void Counter::Init() {
    if (!_counterLabel)
        _counterLabel = gameObject().GetComponent<UiTextLabel>();
    HideCounterLabel();
}

void Counter::HideCounterLabel() {
    if (UiTextLabel* label = _counterLabel.Get())
        label->SetText("");
}

// The forced refresh writes the text even on an inactive object, so it is ready when the object is
// shown. Turning on from here passes no callback and drops an earlier one; to be told of the end,
// call On with a callback after Set.
void Counter::Set(engine::DateTime point, bool turnOn) {
    Init();
    _timePoint = point;
    UpdateField(true);
    if (turnOn)
        On(nullptr);
}

void Counter::On(std::function<void()> finished) {
    _finished = std::move(finished);
    _isRunning = true;
    // Without this, a second On while a refresh is pending would start a second chain beside the
    // first.
    runtime().CancelInvokes(*this);
    ScheduleUpdate();
}

void Counter::ScheduleUpdate() {
    runtime().Invoke(*this, _updateRate, [this] {
        UpdateField();
        // Checked after the refresh, because UpdateField may have reached the point and called
        // Off.
        if (_isRunning)
            ScheduleUpdate();
    });
}

void Counter::Off() {
    _isRunning = false;
    runtime().CancelInvokes(*this);
    HideCounterLabel();
}

// An absent value keeps the current affix, while an empty string clears it. The label changes at
// the next refresh.
void Counter::OverrideAffixes(std::optional<std::string> prefix, std::optional<std::string> suffix) {
    if (prefix)
        _prefix = std::move(*prefix);
    if (suffix)
        _suffix = std::move(*suffix);
}

std::int64_t Counter::UpdateCouter() {
    const std::int64_t remaining = _timePoint.ticks - Now().ticks;
    if (remaining > 0)
        return remaining;
    Off();
    if (_finished) {
        // Called once: a later refresh finds it gone.
        auto finished = std::move(_finished);
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly, and
        // before the call, so that a callback which leads back here can't run itself again.
        _finished = nullptr;
        finished();
    }
    return 0;
}

void Counter::UpdateField(bool forceUpdate) {
    // Comes before the activity check, so the end is noticed and reported even when the text isn't
    // redrawn.
    const std::int64_t remaining = UpdateCouter();
    if (!forceUpdate && !gameObject().activeInHierarchy())
        return;
    UiTextLabel* label = _counterLabel.Get();
    if (label == nullptr)
        return;
    std::string prefix = _prefix;
    std::string suffix = _suffix;
    if (_useLocalization && _localization != nullptr) {
        if (!prefix.empty())
            prefix = _localization->GetLocalizedText(prefix);
        if (!suffix.empty())
            suffix = _localization->GetLocalizedText(suffix);
    }
    // The space after the prefix is there even when the prefix is empty; the suffix follows the
    // time directly, so it must bring its own space.
    label->SetText(prefix + " " + BuildString(remaining) + suffix);
}

// Units start at the first one that isn't zero, and later zeros are kept. With _significantDigits
// 2, 1 day 0 hours 5 minutes shows days and hours (1, 0), and 7.25 seconds shows seconds and
// milliseconds (7, 250).
std::string Counter::BuildString(std::int64_t remainingTicks) const {
    using engine::DateTime;
    const std::int64_t ticks = remainingTicks > 0 ? remainingTicks : 0;
    const std::int64_t totalSeconds = ticks / DateTime::kTicksPerSecond;
    const auto days = static_cast<int>(ticks / DateTime::kTicksPerDay);
    // For 90061 seconds: 25 hours % 24 is 1, 1501 minutes % 60 is 1, and 1 second is left, next to
    // 1 whole day.
    const auto hours = static_cast<int>(totalSeconds / 3600 % 24);
    const auto minutes = static_cast<int>(totalSeconds / 60 % 60);
    const auto seconds = static_cast<int>(totalSeconds % 60);
    const auto milliseconds = static_cast<int>(ticks / (DateTime::kTicksPerSecond / 1000) % 1000);
    std::string text;
    // A format that throws adds no text and is logged, yet the loop below still counts its unit as
    // shown.
    auto append = [this, &text](const std::string& format, int value) {
        try {
            text += engine::FormatComposite(format, {value});
        } catch (const std::exception& error) {
            runtime().log().Error(kLogSource, "'{}' cannot format {} with \"{}\": {}", gameObject().name(),
                                  value, format, error.what());
        }
    };
    int shown = 0;
    if (days > 0) {
        append(_daysFormat, days);
        shown = 1;
    }
    for (const auto& [format, value] : {std::pair<const std::string&, int>{_hoursFormat, hours},
                                        std::pair<const std::string&, int>{_minutesFormat, minutes},
                                        std::pair<const std::string&, int>{_secondsFormat, seconds}}) {
        if (shown < _significantDigits && (shown > 0 || value > 0)) {
            append(format, value);
            ++shown;
        }
    }
    // Milliseconds fill a place that is still free, even when they are 0, so at zero time left
    // they are the one unit shown.
    if (shown < _significantDigits)
        append(_millisecondsFormat, milliseconds);
    return text;
}

} // namespace Ostrel::Common
