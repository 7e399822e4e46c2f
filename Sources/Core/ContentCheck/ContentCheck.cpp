/*
 * Checks a content pack by going once through every id the asset database lists and gathering
 * problems instead of stopping at the first. Each document is sorted by its shape into template,
 * scene or plain asset; assets and templates are really loaded, while scenes are walked as raw
 * JSON. Along the way the checker notes where localisation keys are used and which keys the tables
 * define. The two sets are compared only after the last file, since a table may come after the
 * files that use its keys.
 */
#include "Sources/Core/ContentCheck/ContentCheck.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Core/ProjectSettings.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Perks/PerkConfig.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationStorage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace Ostrel {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kTemplateFolder = "Templates/";
// A merchant needs offers to fill its three cards after a heal is held.
constexpr std::size_t kMinimumOffers = 4;
// Counted apart from the total, because four offers can still be too few: two heals and two other
// items reach 4 in all but only 2 besides the heal.
constexpr std::size_t kMinimumOffersBesidesHeal = 3;

// The fields that hold a localisation key, by the type of the asset or
// component that has them.
struct KeyField {
    std::string_view type;
    std::string_view field;
};
// A type may have several rows, as ItemConfig does, and CollectKeys tries them all. The size must
// match the rows: a larger one would leave rows with empty names at the end.
constexpr std::array<KeyField, 8> kKeyFields{{
    {"ZoneConfig", "zoneNameKey"},
    {"ItemConfig", "displayName"},
    {"ItemConfig", "itemDescription"},
    {"PerkConfig", "description"},
    {"UnitPerkConfig", "description"},
    {"ItemsRerollButton", "freeText"},
    {"LevelLabel", "localizationKey"},
    {"NextLevelLabel", "localizationKey"},
}};
// A label's code: keys and "literals" joined by +.
constexpr std::string_view kLocalizeLabel = "LocalizeLabel";
constexpr std::string_view kLocalizeCodeField = "_localizeCode";

// The pointer of a member or element below `pointer`, its token escaped.
std::string Child(const std::string& pointer, std::string_view token) {
    // The library escapes the token, so Child("/fields", "a/b") gives "/fields/a~1b" and the slash
    // isn't taken for a new level. The given pointer must be empty or start with a slash, or
    // parsing it throws.
    return (Json::json_pointer(pointer) / std::string(token)).to_string();
}

std::string Child(const std::string& pointer, std::size_t index) {
    return (Json::json_pointer(pointer) / index).to_string();
}

// The result is a view into the caller's text, so that text must outlive it. Text of blanks alone
// comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Null stands for a non-object, a missing member and a member that isn't a string alike. The
// pointer refers into the given object and is good only while that object lives unchanged.
const std::string* StringAt(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

class ContentChecker {
public:
    explicit ContentChecker(const std::filesystem::path& root)
        : _assets(root, _types.assets)
        , _scenes(_runtime, _assets, _types.components, engine::DiContainer::Create("ContentCheck"),
                  &_types.installers) {}

    // The order matters: layers must be known before other assets are read, and keys can be judged
    // only once all files have been seen. The problems are moved out at the end, so a checker
    // serves for one run.
    std::vector<ContentProblem> Run() {
        ApplyProjectSettings();
        for (const std::string& id : _assets.Ids())
            CheckFile(id);
        ReportUndefinedKeys();
        return std::move(_problems);
    }

private:
    struct KeyUse {
        std::string file;
        std::string pointer;
    };

    // A file at fault fails every load that refers to it: it is reported once.
    void Report(std::string file, std::string pointer, std::string problem) {
        ContentProblem found{std::move(file), std::move(pointer), std::move(problem)};
        // The whole text is the identity, so the same fault met through several loads is kept
        // once, while two faults at different places in one file both stay.
        if (_reported.insert(found.ToString()).second)
            _problems.push_back(std::move(found));
    }
    // The error's own file and pointer are used, not those of the file being checked, so a fault
    // in a referenced asset is shown where it lies.
    void Report(const engine::AssetError& error) { Report(error.file(), error.pointer(), error.problem()); }

    static constexpr std::string_view kDeviceProfiles = "Devices/";

    void CheckDeviceProfile(const std::string& id) {
        const std::string file = _assets.FileOf(id);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Parsing is done only for the error it may throw; the profile itself is dropped.
        try {
            (void)engine::ParseDeviceProfile(text.str());
        } catch (const engine::DeviceProfileError& error) {
            Report(file, "", error.what());
        }
    }

    // Layer names in fields read against the project's layers, as the game reads them.
    void ApplyProjectSettings() {
        // If the settings fail to load or apply, the layers are never set, but the fault is
        // reported and the check of the other files goes on. The database is given the address of
        // the runtime's layers, so the runtime has to outlive it.
        try {
            _assets.Load<ProjectSettings>("ProjectSettings").ApplyTo(_runtime);
            _assets.SetLayers(&_runtime.layers());
        } catch (const engine::AssetError& error) {
            Report(error);
        } catch (const std::exception& error) {
            Report(_assets.FileOf("ProjectSettings"), "", error.what());
        }
    }

    // The kind of a document is read from its members: "root" makes it a template, "objects" a
    // scene, anything else an asset. "root" is tested first and wins if both are present.
    void CheckFile(const std::string& id) {
        // Device profiles are read by the runner, not as assets.
        if (id.starts_with(kDeviceProfiles)) {
            CheckDeviceProfile(id);
            return;
        }
        Json document;
        try {
            document = _assets.ReadDocument(id);
        } catch (const engine::AssetError& error) {
            Report(error);
            return;
        }
        const std::string file = _assets.FileOf(id);
        if (document.is_object() && document.contains("root")) {
            // Loading ends at the first error it throws, so the raw JSON is walked as well,
            // whether or not the load succeeded, to find further problems.
            CheckTemplate(id);
            WalkObject(document["root"], file, "/root");
        } else if (document.is_object() && document.contains("objects")) {
            CheckScene(document, file);
        } else {
            CheckAsset(id, document);
        }
    }

    // Uses both forms of the asset: the raw document for localisation keys, which are found by
    // type and field name, and the loaded object for the rules on zones and tables. When loading
    // fails, neither is looked at.
    void CheckAsset(const std::string& id, const Json& document) {
        engine::Asset* asset = nullptr;
        try {
            asset = &_assets.Load(id);
        } catch (const engine::AssetError& error) {
            Report(error);
            return;
        } catch (const std::exception& error) {
            Report(_assets.FileOf(id), "", error.what());
            return;
        }
        const std::string file = _assets.FileOf(id);
        if (const std::string* type = StringAt(document, "type"))
            CollectKeys(*type, document.value("fields", Json::object()), file, "/fields");
        if (const auto* zone = dynamic_cast<const ZoneConfig*>(asset))
            CheckZone(*zone, file);
        // Codes from all tables go into one set, so a key counts as defined if any table of the
        // pack has it.
        if (const auto* table = dynamic_cast<const Common::LocalizationStorage*>(asset))
            for (const Common::LocalizationElement& element : table->localizations)
                _definedKeys.insert(element.code);
    }

    void CheckZone(const ZoneConfig& zone, const std::string& file) {
        for (std::size_t i = 0; i < zone.levels.size(); ++i) {
            // A null level stands in as an empty scene name, so it goes through the same test as a
            // wrong name. The conditional yields a temporary string, which the reference keeps
            // alive to the end of the loop body.
            const std::string& scene = zone.levels[i] ? zone.levels[i]->sceneName : std::string();
            if (!_scenes.SceneExists(scene))
                Report(file, "/fields/levels/" + std::to_string(i) + "/sceneName",
                       "expected the name of a scene of the pack, found \"" + scene + "\"");
        }
        // Unlike a level's scene, the saga map may be left empty.
        if (!zone.sagaMap.empty() && !_scenes.SceneExists(zone.sagaMap))
            Report(file, "/fields/sagaMap",
                   "expected the name of a scene of the pack, found \"" + zone.sagaMap + "\"");
    }

    void CheckTemplate(const std::string& id) {
        try {
            // Called only for the errors it throws; the returned template isn't used.
            _scenes.Template(id);
        } catch (const engine::AssetError& error) {
            Report(error);
        } catch (const std::exception& error) {
            Report(_assets.FileOf(id), "", error.what());
        }
    }

    // Needs an "objects" member, which CheckFile has tested: indexing a const document with a
    // missing key isn't allowed.
    void CheckScene(const Json& scene, const std::string& file) {
        if (const std::string* parent = StringAt(scene, "parent");
            parent != nullptr && !_scenes.SceneExists(*parent))
            Report(file, "/parent", "expected the name of a scene of the pack, found \"" + *parent + "\"");
        if (const auto installers = scene.find("installers");
            installers != scene.end() && installers->is_array())
            for (std::size_t i = 0; i < installers->size(); ++i)
                CheckInstaller((*installers)[i], file, Child("/installers", i));
        const Json& objects = scene["objects"];
        if (!objects.is_array()) {
            Report(file, "/objects", "expected an array of objects");
            return;
        }
        for (std::size_t i = 0; i < objects.size(); ++i)
            WalkObject(objects[i], file, Child("/objects", i));
    }

    void CheckInstaller(const Json& entry, const std::string& file, const std::string& pointer) {
        // "asset" takes precedence over "type" when an entry has both. Only the asset's existence
        // is tested here, as its content is checked when its own id comes up in Run.
        if (const std::string* asset = StringAt(entry, "asset")) {
            if (!_assets.Exists(*asset))
                Report(file, Child(pointer, "asset"),
                       "expected the id of an installer asset, found \"" + *asset + "\"");
        } else if (const std::string* type = StringAt(entry, "type")) {
            if (_types.installers.Find(*type) == nullptr)
                Report(file, Child(pointer, "type"),
                       "expected a registered installer type, found \"" + *type + "\"");
        } else {
            Report(file, pointer, "expected an installer entry with a \"type\" or an \"asset\"");
        }
    }

    // Scene objects and template roots: instances name templates, components
    // name registered types, merchants carry their offers.
    void WalkObject(const Json& object, const std::string& file, const std::string& pointer) {
        if (!object.is_object())
            return;
        if (const std::string* templateId = StringAt(object, "template"))
            if (templateId->rfind(kTemplateFolder, 0) != 0 || !_assets.Exists(*templateId))
                Report(file, Child(pointer, "template"),
                       "expected the id of a template of the pack, found \"" + *templateId + "\"");
        if (const auto components = object.find("components");
            components != object.end() && components->is_array())
            for (std::size_t i = 0; i < components->size(); ++i)
                CheckComponent((*components)[i], file, Child(Child(pointer, "components"), i));
        // Overrides add the localisation keys they set to the uses, just as full components do,
        // with pointers such as "/root/overrides/0/fields".
        if (const auto overrides = object.find("overrides");
            overrides != object.end() && overrides->is_array())
            for (std::size_t i = 0; i < overrides->size(); ++i)
                if (const std::string* type = StringAt((*overrides)[i], "component"))
                    CollectKeys(*type, (*overrides)[i].value("fields", Json::object()), file,
                                Child(Child(Child(pointer, "overrides"), i), "fields"));
        if (const auto children = object.find("children"); children != object.end() && children->is_array())
            for (std::size_t i = 0; i < children->size(); ++i)
                WalkObject((*children)[i], file, Child(Child(pointer, "children"), i));
    }

    void CheckComponent(const Json& component, const std::string& file, const std::string& pointer) {
        const std::string* type = StringAt(component, "type");
        if (type == nullptr) {
            Report(file, pointer, "expected a component with a \"type\"");
            return;
        }
        // Fields of an unregistered type are not looked at, so one wrong name gives one problem.
        if (_types.components.Find(*type) == nullptr) {
            Report(file, Child(pointer, "type"),
                   "expected a registered component type, found \"" + *type + "\"");
            return;
        }
        // Missing fields become an empty object, so a merchant without any is still checked and
        // reported as having 0 offers.
        const Json fields = component.value("fields", Json::object());
        CollectKeys(*type, fields, file, Child(pointer, "fields"));
        if (*type == "AddShopOffersComponent")
            CheckMerchant(fields, file, Child(Child(pointer, "fields"), "shopOffers"));
    }

    void CheckMerchant(const Json& fields, const std::string& file, const std::string& pointer) {
        const Json offers = fields.value("shopOffers", Json::array());
        std::size_t count = 0;
        std::size_t besidesHeal = 0;
        for (std::size_t i = 0; offers.is_array() && i < offers.size(); ++i) {
            if (!offers[i].is_string())
                continue;
            try {
                const auto& item = _assets.Load<ItemConfig>(offers[i].get<std::string>());
                // Reached only if the item loaded, so an offer at fault is reported itself and
                // also lowers the count. An id listed twice counts twice.
                ++count;
                // An item with no perk at all counts as not being the heal.
                if (!item.perkConfig || item.perkConfig->perkType != PerkType::Heal)
                    ++besidesHeal;
            } catch (const engine::AssetError& error) {
                Report(file, Child(pointer, i),
                       "expected an item the shop can offer: " + std::string(error.what()));
            }
        }
        // Both limits must hold. One heal with three other items gives 4 and 3 and passes; two
        // heals with two others give 4 and 2 and are reported.
        if (count < kMinimumOffers || besidesHeal < kMinimumOffersBesidesHeal)
            Report(file, pointer,
                   "expected at least " + std::to_string(kMinimumOffers) + " offers of which " +
                       std::to_string(kMinimumOffersBesidesHeal) + " are not the heal, found " +
                       std::to_string(count) + " with " + std::to_string(besidesHeal) + " besides the heal");
    }

    void CollectKeys(const std::string& type, const Json& fields, const std::string& file,
                     const std::string& pointer) {
        if (!fields.is_object())
            return;
        for (const KeyField& keyField : kKeyFields)
            if (keyField.type == type)
                if (const std::string* key = StringAt(fields, keyField.field);
                    key != nullptr && !key->empty())
                    _keyUses[*key].push_back({file, Child(pointer, keyField.field)});
        if (type != kLocalizeLabel)
            return;
        const std::string* code = StringAt(fields, kLocalizeCodeField);
        if (code == nullptr)
            return;
        std::string_view rest = *code;
        // Takes one part per turn: title + ": " + name gives title, then the quoted literal, which
        // is skipped, then name. Without a further plus, substr takes all that is left and the
        // loop ends after that part.
        while (true) {
            const std::size_t plus = rest.find('+');
            const std::string_view part = Trim(rest.substr(0, plus));
            if (!part.empty() && part.find('"') == std::string_view::npos)
                _keyUses[std::string(part)].push_back({file, Child(pointer, kLocalizeCodeField)});
            if (plus == std::string_view::npos)
                break;
            rest.remove_prefix(plus + 1);
        }
    }

    void ReportUndefinedKeys() {
        for (const auto& [key, uses] : _keyUses)
            if (_definedKeys.count(key) == 0)
                for (const KeyUse& use : uses)
                    Report(use.file, use.pointer, "localisation key \"" + key + "\" is used but not defined");
        // Sorting is stable, so problems of one file keep the order they were found in, with its
        // undefined keys after the rest.
        std::stable_sort(_problems.begin(), _problems.end(),
                         [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
    }

    // Members are built in this order and destroyed in reverse. The database takes the type
    // registries and the scene manager takes the runtime, database and registries, so each must
    // stay below what it refers to.
    engine::Runtime _runtime;
    GameTypes _types;
    engine::AssetDatabase _assets;
    engine::SceneManager _scenes;
    std::vector<ContentProblem> _problems;
    std::set<std::string> _reported;
    // Ordered by key, so undefined keys are reported in the same order on each run.
    std::map<std::string, std::vector<KeyUse>> _keyUses;
    std::set<std::string, std::less<>> _definedKeys;
};

} // namespace

// Also the text by which Report tells repeated problems apart, so leaving a part out would merge
// different problems.
std::string ContentProblem::ToString() const {
    return file + ": " + (pointer.empty() ? "(document)" : pointer) + ": " + problem;
}

std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentRoot) {
    // Each call builds a new checker, so no keys or problems carry over between packs.
    return ContentChecker(contentRoot).Run();
}

} // namespace Ostrel
