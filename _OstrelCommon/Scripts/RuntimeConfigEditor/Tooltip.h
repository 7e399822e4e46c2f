#pragma once

#include "Engine/Core/Rect.h"

#include <string>

namespace engine::gui {
class Gui;
}

namespace Ostrel::Common::ConfigEditor {

// A help text shown for a few seconds of real time, so it also runs out
// while the game's time stands still.
class Tooltip {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): named by the game's design
    static constexpr double displayTime = 3.0;

    Tooltip(std::string message, double realTimeNow)
        : _endTime(realTimeNow + displayTime)
        , _text(std::move(message)) {}

    bool IsActive(double realTimeNow) const { return realTimeNow < _endTime; }
    void Draw(engine::gui::Gui& gui) const;
    const std::string& text() const { return _text; }

private:
    double _endTime;
    std::string _text;
    engine::Rect _position{10.0f, 50.0f, 300.0f, 100.0f};
};

} // namespace Ostrel::Common::ConfigEditor
