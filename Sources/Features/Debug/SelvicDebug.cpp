/*
 * Collects time-stamped messages in one process-wide list and draws them over the screen. Inject
 * hands the resolved services to Init, which registers the drawer and adds a sink to the engine's
 * log; from then on warnings and errors pass through that sink into LogMessage. The drawer reads
 * the settings from the store and the list on its own pass, so writers and drawing meet only in
 * shared state. The list and the clock are static and outlive the component, while OnDestroy takes
 * the sink out again.
 */
#include "Sources/Features/Debug/SelvicDebug.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Storage/DeviceKeyValueStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Ostrel {
namespace {

// Built on first use and returned by reference, so that SetClock can replace it in place.
engine::LocalClock& CurrentClock() {
    static engine::LocalClock clock;
    return clock;
}

// Hands the engine's warnings and errors to the overlay's list.
class OverlayLogFeed final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override {
        // Records under the overlay's own source are left out, so the overlay does not report on
        // itself.
        if (record.level >= engine::LogLevel::Warning && record.source != SelvicDebug::kLogSource) {
            SelvicDebug::LogMessage(
                fmt::format("{} {}: {}", engine::LogLevelName(record.level), record.source, record.message));
        }
    }
};

} // namespace

std::vector<std::string> SelvicDebug::_messages;
SelvicDebug* SelvicDebug::_instance = nullptr;

// Copies the base only: store, screen, drawer and log feed start empty, so a clone draws nothing
// until its own Init.
SelvicDebug::SelvicDebug(const SelvicDebug& other)
    : Cloneable(other) {}

bool SelvicDebug::Enabled(const engine::DeviceKeyValueStore& store) {
    return store.GetInt(DebugEnableKey, 1) == 1;
}

void SelvicDebug::Enabled(engine::DeviceKeyValueStore& store, bool enabled) {
    store.SetInt(DebugEnableKey, enabled ? 1 : 0);
    if (!enabled) {
        ClearMessages();
    }
}

float SelvicDebug::Scale(const engine::DeviceKeyValueStore& store) {
    const float scale = store.GetFloat(DebugScaleKey, 1.0F);
    // The read is checked as well as the write, since FontSize divides by a value derived from the
    // scale and a stored 0 must not reach it.
    return std::isfinite(scale) && scale > 0.0F ? scale : 1.0F;
}

bool SelvicDebug::Scale(engine::DeviceKeyValueStore& store, float scale) {
    if (!std::isfinite(scale) || scale <= 0.0F) {
        return false;
    }
    store.SetFloat(DebugScaleKey, scale);
    return true;
}

void SelvicDebug::ClearMessages() {
    _messages.clear();
}

void SelvicDebug::LogMessage(std::string_view text) {
    _messages.insert(_messages.begin(),
                     engine::FormatComposite("[{0:HH:mm:ss}] ", {CurrentClock().Now()}) + std::string(text));
    // With five messages held, a sixth makes the size 6 and the oldest, at the back, is dropped.
    while (_messages.size() > MaxMessages) {
        _messages.pop_back();
    }
}

void SelvicDebug::SetClock(engine::LocalClock clock) {
    CurrentClock() = std::move(clock);
}

int SelvicDebug::FontSize(float dpi, float scale) {
    // At scale 1 a dpi of 160 gives 160 / 8 = 20, and at scale 2 it gives 160 / 4 = 40. A dpi of 0
    // is raised to 72 and gives 9.
    return static_cast<int>(std::floor(std::max(dpi, 72.0F) / (8.0F / scale)));
}

void SelvicDebug::PrintMessages(engine::gui::Gui& gui, const engine::Screen* screen, float scale) {
    std::string text;
    for (const std::string& message : _messages) {
        text += message + "\n";
    }
    // The colour and the label style belong to the shared gui, so both are saved here and put back
    // at the end; other drawing would inherit them otherwise.
    const glm::vec4 color = gui.color;
    engine::gui::GuiStyle& label = gui.skin().label;
    const int fontSize = label.fontSize;
    label.fontSize = FontSize(screen != nullptr ? screen->dpi() : 0.0F, scale);
    const auto width = static_cast<float>(screen != nullptr ? screen->width() : 0);
    const auto height = static_cast<float>(screen != nullptr ? screen->height() : 0);
    gui.color = glm::vec4(1.0F, 1.0F, 1.0F, 1.0F);
    gui.Label(engine::Rect{0.5F, 0.5F, width, height}, text);
    gui.color = glm::vec4(0.0F, 0.0F, 0.0F, 1.0F);
    gui.Label(engine::Rect{0.0F, 0.0F, width, height}, text);
    gui.color = color;
    label.fontSize = fontSize;
}

void SelvicDebug::Inject(engine::InjectContext& context) {
    // Set before Init adds the log feed, so that messages arriving through it already carry the
    // host's time.
    if (const engine::LocalClock* clock = context.TryResolve<engine::LocalClock>()) {
        SetClock(*clock);
    }
    Init(context.Resolve<engine::gui::Gui>(), context.Resolve<engine::DeviceKeyValueStore>(),
         context.TryResolve<engine::Screen>());
}

void SelvicDebug::Init(engine::gui::Gui& gui, engine::DeviceKeyValueStore& store,
                       const engine::Screen* screen) {
    _instance = this;
    _store = &store;
    _screen = screen;
    // The settings are read again on each pass, so a change made by a console command shows
    // without telling the component.
    _drawer = gui.AddDrawer(*this, [this](engine::gui::Gui& drawing) {
        if (_store != nullptr && Enabled(*_store)) {
            PrintMessages(drawing, _screen, Scale(*_store));
        }
    });
    // A repeated Init must not add a second sink, which would list each warning twice.
    if (!_logFeed) {
        _logFeed = std::make_shared<OverlayLogFeed>();
        runtime().log().AddSink(_logFeed);
    }
    runtime().log().Info(kLogSource, "debug overlay {} at scale {}", Enabled(store) ? "shown" : "hidden",
                         Scale(store));
}

void SelvicDebug::OnDestroy() {
    if (_logFeed) {
        runtime().log().RemoveSink(_logFeed);
        _logFeed.reset();
    }
    // Another component's Init may have taken the pointer over since; only the current holder
    // clears it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

} // namespace Ostrel
