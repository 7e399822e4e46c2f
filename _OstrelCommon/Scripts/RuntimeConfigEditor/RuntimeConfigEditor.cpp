/*
 * Draws an in-game editor for configuration assets and writes each accepted edit straight into the
 * loaded object. Init registers a console command and a draw callback; Show turns the drawing on
 * and stops game time, and the "Close" button undoes both. What is shown follows from _path, a
 * stack whose last entry names an asset and the nested records to walk through inside it. Each
 * drawing writes that asset out as JSON, finds the record and gives its fields to the drawers. An
 * edit travels back through SetField, which stores the whole top-level field again.
 */
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditor.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiSkin.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ostrel::Common {
namespace {

// Resolves references among the assets already loaded, for values set by hand.
class LoadedAssetsContext final : public engine::ReadContext {
public:
    LoadedAssetsContext(const std::string& file, engine::AssetDatabase& assets)
        : ReadContext(file)
        , _assets(assets) {}

    engine::Asset& ResolveAsset(const std::string& id) override {
        engine::Asset* asset = _assets.Find(id);
        // The pointer is dereferenced right after this check, so the code relies on Fail not
        // returning.
        if (asset == nullptr) {
            Fail("no loaded asset \"" + id + "\"");
        }
        return *asset;
    }
    bool AssetExists(const std::string& id) const override { return _assets.Exists(id); }
    std::string TypeNameOf(std::type_index type) const override { return _assets.types().NameOf(type); }

private:
    engine::AssetDatabase& _assets;
};

// Gives an empty text for a value that is not a number.
std::string NumberText(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (!value.is_number()) {
        return {};
    }
    const double number = value.get<double>();
    char buffer[64];
    // A value that is a float is written as the float's own shortest text.
    const auto narrow = static_cast<float>(number);
    // The float 0.1 held as a double is 0.10000000149011612; it survives the round trip through
    // float, so it is written as 0.1. A double that no float can hold exactly keeps its own
    // shortest text.
    const auto end = static_cast<double>(narrow) == number
                         ? std::to_chars(buffer, buffer + sizeof buffer, narrow).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

// The whole text as a number, independent of any culture: nothing for
// letters, a trailing rest or a value beyond the type.
std::optional<nlohmann::json> ParseNumber(const std::string& text, bool wholeNumber) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (wholeNumber) {
        long long whole = 0;
        const auto [stop, error] = std::from_chars(begin, end, whole);
        // Parsing "12a" or "1.5" stops before the end of the text, so both are refused; a leading
        // space or plus sign fails as well.
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return nlohmann::json(whole);
    }
    double number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    // The finite check is needed because from_chars accepts "inf" and "nan" as numbers.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return nlohmann::json(number);
}

// Brings an asset's top-level fields into the same form as the nested ones, so that DrawObject can
// walk all levels with one loop.
std::vector<engine::FieldShape> ShapesOf(const engine::AssetType& type) {
    std::vector<engine::FieldShape> shapes;
    for (const engine::FieldDescription& field : type.fields) {
        shapes.push_back(
            {field.name, field.kind, field.tooltip, field.choices, field.nested, field.components});
    }
    return shapes;
}

} // namespace

// Of the editor's own members only the list of configurations is copied. The registered callbacks
// capture `this`, so a clone needs its own Init before it can be shown.
RuntimeConfigEditor::RuntimeConfigEditor(const RuntimeConfigEditor& other)
    : Cloneable(other)
    , _configFies(other._configFies) {}

// The screen is the one optional service; without it ScaleFactor gives 1.
void RuntimeConfigEditor::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::gui::Gui>(), context.Resolve<engine::Console>(),
         context.Resolve<engine::AssetDatabase>(), context.TryResolve<engine::Screen>(),
         context.Resolve<RuntimeConfigFiles>(), context.ResolveAll<ConfigEditor::ITypeDrawer>());
}

void RuntimeConfigEditor::Init(engine::gui::Gui& gui, engine::Console& console, engine::AssetDatabase& assets,
                               const engine::Screen* screen, RuntimeConfigFiles files,
                               std::vector<ConfigEditor::ITypeDrawer*> drawers) {
    _gui = &gui;
    _assets = &assets;
    _screen = screen;
    _configFies = std::move(files);
    _drawers = std::move(drawers);
    _path.clear();
    // Both callbacks capture `this` and use the members set above, so they are registered last and
    // must not be called once the editor is gone.
    _showCommand = console.Register(
        "ShowConfigEditor", [this] { Show(); },
        {.description = "show the configuration editor (the game's time stands still while it is shown)"});
    // The tip comes after the contents, so one requested by a "?" button can appear in the same
    // drawing. Pressing "Close" does not cut the current drawing short.
    _drawer = gui.AddDrawer(*this, [this](engine::gui::Gui&) {
        if (_isDisplaying) {
            SetStyle();
            DrawContents();
            DrawTip();
        }
    });
}

void RuntimeConfigEditor::Show() {
    engine::Time& time = runtime().time();
    if (!_isDisplaying) {
        // Remembered once: a second Show must not take the 0 it set for the game's own scale.
        _timeScaleBeforeShow = time.timeScale();
    }
    _isDisplaying = true;
    time.SetTimeScale(0.0f);
    runtime().log().Info(kLogSource, "shown; the time scale was {}, it is 0 while the editor is shown",
                         _timeScaleBeforeShow);
}

float RuntimeConfigEditor::ScaleFactor() const {
    if (_screen == nullptr) {
        return 1.0f;
    }
    // The larger ratio wins: 1920 x 1080 gives max(3.84, 2.16) = 3.84.
    const float scale = std::max(static_cast<float>(_screen->width()) / 500.0f,
                                 static_cast<float>(_screen->height()) / 500.0f);
    return scale > 0.0f ? scale : 1.0f; // an unknown screen size draws unscaled
}

void RuntimeConfigEditor::SetStyle() {
    // The flag is set before the attempt, so a failed load is warned about once and not repeated
    // on every drawing.
    if (!_skinLoaded) {
        _skinLoaded = true;
        try {
            _skin = &_assets->Load<engine::gui::GuiSkin>(kSkinResource);
        } catch (const std::exception& failure) {
            runtime().log().Warning(kLogSource, "the skin cannot be loaded ({}); the default skin is used",
                                    failure.what());
        }
    }
    if (_skin != nullptr) {
        _gui->SetSkin(_skin);
    }
    // Worked out on each drawing, so a changed screen size takes effect at the next one.
    _gui->scale = ScaleFactor();
}

void RuntimeConfigEditor::DrawContents() {
    DrawClose();
    DrawBreadCrubms();
    DrawSelectedObject();
}

void RuntimeConfigEditor::DrawClose() {
    // The path is kept, so the next Show opens at the same place. A time scale set by other code
    // in the meantime is overwritten with the remembered one.
    if (_gui->Button("Close")) {
        _isDisplaying = false;
        runtime().time().SetTimeScale(_timeScaleBeforeShow);
        runtime().log().Info(kLogSource, "closed; the time scale is {} again", _timeScaleBeforeShow);
    }
}

void RuntimeConfigEditor::DrawBreadCrubms() {
    // A single entry is a configuration picked from the root buttons, so these stay visible until
    // something inside it is opened.
    if (_path.size() < 2) {
        DrawRootButtons();
    } else {
        DrawPath();
    }
}

void RuntimeConfigEditor::DrawRootButtons() {
    _gui->BeginHorizontal();
    for (const auto& config : _configFies.list) {
        if (config) {
            DrawConfigButton(*config);
        }
    }
    _gui->EndHorizontal();
}

void RuntimeConfigEditor::DrawConfigButton(engine::Asset& config) {
    // The button of the configuration on show is disabled. The flag belongs to the gui and not to
    // the button, so it is switched on again below for the controls that follow.
    _gui->enabled = !IsSelected(&config);
    if (_gui->Button(config.name())) {
        // Clearing first makes the chosen configuration the bottom of the path instead of a step
        // below the previous one.
        _path.clear();
        Select(&config, config.name());
    }
    _gui->enabled = true;
}

void RuntimeConfigEditor::DrawPath() {
    _gui->BeginVertical("group");
    // The path has at least two entries here, so going back never empties it. It is shortened
    // before the loop, so the labels already show the new path.
    if (_gui->Button("Back")) {
        _path.pop_back();
    }
    _gui->BeginHorizontal();
    for (const Selection& selection : _path) {
        _gui->Label(selection.name + " > ");
    }
    _gui->EndHorizontal();
    _gui->EndVertical();
}

void RuntimeConfigEditor::DrawSelectedObject() {
    if (!_path.empty()) {
        // A copy: pressing "Edit" below adds to the path.
        const Selection shown = _path.back();
        DrawObject(shown);
    }
}

// Looks up the object's own class, not the base class; null when that class is not registered,
// which both callers check.
const engine::AssetType* RuntimeConfigEditor::TypeOf(const engine::Asset& asset) const {
    return _assets->types().Find(typeid(asset));
}

void RuntimeConfigEditor::DrawObject(const Selection& selection) {
    const engine::AssetType* type = TypeOf(*selection.value);
    if (type == nullptr) {
        return;
    }
    nlohmann::json record = type->write(*selection.value);
    std::vector<engine::FieldShape> shapes = ShapesOf(*type);
    // Record and shapes go down together: for the path a, b they move from the asset's fields to
    // those of a, then to those of b. A step that no longer exists ends the drawing of this
    // object.
    for (const std::string& step : selection.path) {
        const auto shape =
            std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.name == step; });
        if (shape == shapes.end() || !record.contains(step)) {
            return;
        }
        // The assignment takes its argument by value, so the inner record is copied before the
        // outer one that holds it is replaced.
        record = record[step];
        // The iterator points into the vector about to be replaced, so the nested shapes are
        // copied out first.
        std::vector<engine::FieldShape> inner = shape->nested;
        shapes = std::move(inner);
    }
    _gui->BeginVertical("group");
    for (const engine::FieldShape& shape : shapes) {
        DrawField(shape, selection, record);
    }
    _gui->EndVertical();
}

void RuntimeConfigEditor::DrawField(const engine::FieldShape& shape, const Selection& selection,
                                    const nlohmann::json& record) {
    // The first match wins, so the order of the drawers matters where two accept the same shape.
    const auto drawer =
        std::find_if(_drawers.begin(), _drawers.end(),
                     [&](const ConfigEditor::ITypeDrawer* d) { return d->IsSupporting(shape); });
    if (drawer == _drawers.end()) {
        FieldNotSupported(shape);
        return;
    }
    const auto value = record.find(shape.name);
    // A field absent from the record is handed over as JSON null. The setter holds copies of the
    // selection and the name, so it still addresses this field if a press changes the path.
    const ConfigEditor::EditedField field{
        shape, value != record.end() ? *value : nlohmann::json(),
        [this, selection, name = shape.name](const nlohmann::json& newValue) {
            return SetField(selection, name, newValue);
        }};
    _gui->BeginHorizontal();
    (*drawer)->Draw(*this, field);
    DrawTipButton(shape);
    _gui->EndHorizontal();
}

void RuntimeConfigEditor::FieldNotSupported(const engine::FieldShape& shape) {
    _gui->BeginHorizontal();
    _gui->Label(shape.name);
    _gui->Label("Type not supported");
    _gui->EndHorizontal();
}

void RuntimeConfigEditor::DrawTipButton(const engine::FieldShape& shape) {
    // The tooltip is tested first, so a field without one gets no button. A press replaces the
    // current tip and starts its time anew.
    if (!shape.tooltip.empty() && _gui->Button("?", "help")) {
        _tip = ConfigEditor::Tooltip(shape.name + "\n" + shape.tooltip, RealTime());
    }
}

void RuntimeConfigEditor::DrawTip() {
    if (!_tip) {
        return;
    }
    if (_tip->IsActive(RealTime())) {
        _tip->Draw(*_gui);
    } else {
        _tip.reset();
    }
}

void RuntimeConfigEditor::DrawPrimitiveInputField(bool wholeNumber, const nlohmann::json& value,
                                                  const std::function<bool(const nlohmann::json&)>& set) {
    const std::string text = NumberText(value);
    const std::string edited = _gui->TextField(text);
    // Unchanged text is not stored, otherwise each drawing would write the field again. Emptied
    // text is ignored, so the number stays as it was.
    if (edited == text || edited.empty()) {
        return;
    }
    if (const auto number = ParseNumber(edited, wholeNumber)) {
        set(*number); // a value the field refuses changes nothing
    }
}

void RuntimeConfigEditor::SelectField(const ConfigEditor::EditedField& field) {
    if (_path.empty()) {
        return;
    }
    // A copy, since adding to the path may move its entries in memory.
    const Selection top = _path.back();
    if (field.shape.kind == engine::FieldKind::Record) {
        // A record has no asset of its own, so the entry keeps the same asset and adds one name to
        // the path inside it.
        Selection nested{field.shape.name, top.value, top.path};
        nested.path.push_back(field.shape.name);
        _path.push_back(std::move(nested));
        return;
    }
    // A reference is stored as the asset's id, so it is looked up and opened as a new entry with
    // an empty inner path.
    engine::Asset* referenced =
        field.value.is_string() ? _assets->Find(field.value.get<std::string>()) : nullptr;
    if (referenced == nullptr) {
        runtime().log().Info(kLogSource, "nothing to edit: \"{}\" refers to no asset", field.shape.name);
        return;
    }
    Select(referenced, field.shape.name);
}

bool RuntimeConfigEditor::SetField(const Selection& selection, const std::string& name,
                                   const nlohmann::json& value) {
    const engine::AssetType* type = TypeOf(*selection.value);
    if (type == nullptr) {
        return false;
    }
    // Only top-level fields have a setter, so an edit deep inside a record is stored by way of the
    // top-level field that contains it.
    const std::string& topName = selection.path.empty() ? name : selection.path.front();
    const auto field = std::find_if(type->fields.begin(), type->fields.end(),
                                    [&](const engine::FieldDescription& f) { return f.name == topName; });
    if (field == type->fields.end()) {
        return false;
    }
    nlohmann::json topValue = value;
    if (!selection.path.empty()) {
        // Written out afresh instead of reusing the drawn record, so an earlier edit in the same
        // drawing is not overwritten with old values.
        topValue = type->write(*selection.value)[topName];
        nlohmann::json* inner = &topValue;
        // Starts at 1 because the first step is already taken by topName. For the path a, b and
        // the name c, the loop moves from a to b, then c is replaced and the whole of a is stored.
        for (std::size_t i = 1; i < selection.path.size(); ++i) {
            inner = &(*inner)[selection.path[i]];
        }
        (*inner)[name] = value;
    }
    LoadedAssetsContext context(selection.value->id() + " (edited)", *_assets);
    // Only an AssetError counts as a refusal; other exceptions pass on to the caller.
    try {
        field->set(*selection.value, topValue, context);
        return true;
    } catch (const engine::AssetError&) {
        return false; // the field keeps its value
    }
}

// An entry for a nested record points at the same asset but does not count as the asset being
// selected.
bool RuntimeConfigEditor::IsSelected(const engine::Asset* object) const {
    return !_path.empty() && _path.back().value == object && _path.back().path.empty();
}

// The empty inner path makes the entry show the asset itself; earlier entries stay below it for
// "Back".
void RuntimeConfigEditor::Select(engine::Asset* object, std::string name) {
    _path.push_back({std::move(name), object, {}});
}

// The game's time stands still while the editor is shown, so a tip timed by it would not expire.
double RuntimeConfigEditor::RealTime() const {
    return runtime().time().realtimeSinceStartup();
}

// Draws regardless of age; DrawTip checks first whether the tip is still active.
void ConfigEditor::Tooltip::Draw(engine::gui::Gui& gui) const {
    gui.Label(_position, _text, "tooltip");
}

} // namespace Ostrel::Common
