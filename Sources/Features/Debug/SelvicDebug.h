#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Di/Injectable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DeviceKeyValueStore;
class LogSink;
class Screen;
namespace gui {
class Gui;
}
} // namespace engine

namespace Ostrel {

// The on-screen list of the last debug messages, newest first, and its two
// settings kept in the device store (not flushed here: they reach the disk
// with the store's next flush). The messages and the settings are one for
// the whole process; the component, placed in the core scene, draws the list
// on every GUI pass while the overlay is enabled and feeds it the engine's
// warnings and errors.
class SelvicDebug : public engine::Cloneable<SelvicDebug, engine::Behaviour>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SelvicDebug";
    // The keys and the list length keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* DebugEnableKey = "osl.selvicdebug.enabled";
    static constexpr const char* DebugScaleKey = "osl.selvicdebug.scale";
    static constexpr std::size_t MaxMessages = 5;
    // NOLINTEND(readability-identifier-naming)

    SelvicDebug() = default;
    SelvicDebug(const SelvicDebug& other);

    // Shown when the stored int (1 when none) is 1; any other value hides it.
    static bool Enabled(const engine::DeviceKeyValueStore& store);
    // Stores 1 or 0; hiding also clears the messages.
    static void Enabled(engine::DeviceKeyValueStore& store, bool enabled);
    // The stored text scale; 1 when none is stored, or when what is stored
    // is not a scale above 0.
    static float Scale(const engine::DeviceKeyValueStore& store);
    // Stores a scale above 0; false (and nothing stored) for any other value.
    static bool Scale(engine::DeviceKeyValueStore& store, float scale);

    static void ClearMessages();
    // Adds "[HH:mm:ss] " and the text at the front, keeping the newest five.
    static void LogMessage(std::string_view text);
    static const std::vector<std::string>& Messages() { return _messages; }
    // The clock messages are stamped with; the device's local time until the
    // component is given the host's clock.
    static void SetClock(engine::LocalClock clock);

    // Draws the messages over the whole screen, at a font size of
    // max(dpi, 72) x scale / 8 (rounded down): white, then black half a
    // pixel up and left.
    static void PrintMessages(engine::gui::Gui& gui, const engine::Screen* screen, float scale);
    // The overlay's font size for a screen of `dpi` at `scale`.
    static int FontSize(float dpi, float scale);

    void Inject(engine::InjectContext& context) override;
    void Init(engine::gui::Gui& gui, engine::DeviceKeyValueStore& store, const engine::Screen* screen);

protected:
    void OnDestroy() override;

private:
    static std::vector<std::string> _messages;
    static SelvicDebug* _instance;

    engine::DeviceKeyValueStore* _store = nullptr;
    const engine::Screen* _screen = nullptr;
    engine::Connection _drawer;
    std::shared_ptr<engine::LogSink> _logFeed;
};

} // namespace Ostrel
