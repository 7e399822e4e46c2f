#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/Drawers/ITypeDrawer.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/Tooltip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetDatabase;
class Screen;
struct AssetType;
namespace gui {
class Gui;
struct GuiSkin;
} // namespace gui
} // namespace engine

namespace Ostrel::Common {

// The configuration assets the editor offers, in order.
struct RuntimeConfigFiles {
    std::vector<engine::AssetRef<engine::Asset>> list;
};

// A developer tool that shows and changes the fields of configuration
// assets while the game runs: a button per asset, a breadcrumb path of the
// objects opened, and a row per field of the object shown. It is opened with
// the console command "ShowConfigEditor" and draws on every GUI pass while
// it is shown. Changes are made to the loaded assets and are not saved.
//
// Showing stops the engine's time; "Close" gives back the time scale it had
// before it was shown, so a game that was paused stays paused.
class RuntimeConfigEditor : public engine::Cloneable<RuntimeConfigEditor, engine::Behaviour>,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "RuntimeConfigEditor";
    static constexpr const char* kSkinResource = "Resources/RuntimeConfigEditorSkin";

    // One object opened: an asset, or a record nested inside one (`path`
    // names the fields leading to it).
    struct Selection {
        std::string name;
        engine::Asset* value = nullptr;
        std::vector<std::string> path;
    };

    RuntimeConfigEditor() = default;
    RuntimeConfigEditor(const RuntimeConfigEditor& other);

    // The creation step: takes what the editor works with and registers its
    // console command.
    void Inject(engine::InjectContext& context) override;
    void Init(engine::gui::Gui& gui, engine::Console& console, engine::AssetDatabase& assets,
              const engine::Screen* screen, RuntimeConfigFiles files,
              std::vector<ConfigEditor::ITypeDrawer*> drawers);

    // The console command "ShowConfigEditor".
    void Show();
    bool isDisplaying() const { return _isDisplaying; }

    // The larger of screen width / 500 and screen height / 500.
    float ScaleFactor() const;
    void SetStyle();
    void DrawContents();
    void DrawClose();
    void DrawBreadCrubms();
    void DrawRootButtons();
    void DrawConfigButton(engine::Asset& config);
    void DrawPath();
    void DrawSelectedObject();
    void DrawTip();

    // A text field with the number's text; an edited text that is a whole
    // number (or any number, for a float) and nothing else is stored.
    void DrawPrimitiveInputField(bool wholeNumber, const nlohmann::json& value,
                                 const std::function<bool(const nlohmann::json&)>& set);
    // Shows the referenced asset or the nested record of the field next.
    void SelectField(const ConfigEditor::EditedField& field);

    bool IsSelected(const engine::Asset* object) const;
    void Select(engine::Asset* object, std::string name);
    void AddTip(ConfigEditor::Tooltip tip) { _tip = std::move(tip); }

    engine::gui::Gui& gui() { return *_gui; }
    const std::vector<Selection>& path() const { return _path; }
    const std::optional<ConfigEditor::Tooltip>& tip() const { return _tip; }

private:
    void DrawObject(const Selection& selection);
    void DrawField(const engine::FieldShape& shape, const Selection& selection, const nlohmann::json& record);
    void DrawTipButton(const engine::FieldShape& shape);
    void FieldNotSupported(const engine::FieldShape& shape);
    // Stores `value` as the field `name` of the selection's object; false
    // (and nothing changed) when it does not fit.
    bool SetField(const Selection& selection, const std::string& name, const nlohmann::json& value);
    const engine::AssetType* TypeOf(const engine::Asset& asset) const;
    double RealTime() const;

    engine::gui::Gui* _gui = nullptr;
    engine::AssetDatabase* _assets = nullptr;
    const engine::Screen* _screen = nullptr;
    RuntimeConfigFiles _configFies;
    std::vector<ConfigEditor::ITypeDrawer*> _drawers;
    bool _isDisplaying = false;
    float _timeScaleBeforeShow = 1.0f;
    engine::gui::GuiSkin* _skin = nullptr;
    bool _skinLoaded = false;
    std::vector<Selection> _path;
    std::optional<ConfigEditor::Tooltip> _tip;
    engine::Console::Registration _showCommand;
    engine::Connection _drawer;
};

} // namespace Ostrel::Common
