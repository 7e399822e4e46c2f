#pragma once

#include "Engine/Console/Console.h"

#include <string>

namespace engine::gui {

class Gui;

// The console's view of the GUI: GuiDump shows the last pass, GuiPress
// presses a button in the next one and GuiType types into a text field
// (controls named by "#number" or by their text).
class GuiConsoleCommands {
public:
    GuiConsoleCommands(Gui& gui, Console& console);

private:
    Gui& gui_;
    Console::Registration dump_;
    Console::Registration press_;
    Console::Registration type_;
};

} // namespace engine::gui
