/*
 * Exposes the GUI's headless input and inspection as console commands. Each handler forwards to
 * the Gui, and the two input commands turn a false result into an exception naming the target, so
 * a mistyped control doesn't read as a success. The Gui is held by reference and must outlive this
 * object.
 */
#include "Engine/Gui/GuiConsoleCommands.h"

#include "Engine/Gui/Gui.h"

#include <stdexcept>

namespace engine::gui {

// The handlers reach the Gui through `this`, so they may run only while this object exists at the
// address it was built at.
GuiConsoleCommands::GuiConsoleCommands(Gui& gui, Console& console)
    : gui_(gui)
    , dump_(console.Register("GuiDump", [this] { return gui_.Dump(); },
                             {.description = "show the controls of the last GUI pass"}))
    , press_(console.Register(
          "GuiPress",
          [this](const std::string& target) {
              if (!gui_.Press(target)) {
                  throw std::invalid_argument("the last GUI pass has no button " + target);
              }
              return "pressed " + target + " for the next pass";
          },
          {.description = "press a button of the GUI in the next pass", .argumentNames = {"control"}}))
    , type_(console.Register("GuiType",
                             [this](const std::string& target, const std::string& text) {
                                 if (!gui_.Type(target, text)) {
                                     throw std::invalid_argument("the last GUI pass has no text field " +
                                                                 target);
                                 }
                                 return "typed into " + target + " for the next pass";
                             },
                             {.description = "type text into a GUI text field in the next pass",
                              .argumentNames = {"control", "text"}})) {}

} // namespace engine::gui
