/*
 * Turns JSON object data into live game objects in two passes that share one Reader. BuildObject
 * creates an object, applies its basic settings, adds its components and recurses into its
 * children, queuing component fields in pending_. BuildInstance merges a template's root with the
 * instance's values and overrides and hands the result to BuildObject. BindPending then reads the
 * queued fields, once the ids of the whole build are registered. Guarded wraps both entry points,
 * clears the working state and, on failure, destroys what created_ lists. Build leaves its
 * top-level objects inactive until Activate is called with the returned Staged.
 */
#include "Engine/Scene/Internal/SceneBuilder.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneReadContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

const std::vector<std::string_view> kObjectKeys = {
    "name", "id", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
const std::vector<std::string_view> kInstanceKeys = {
    "template", "id", "name", "active", "tag", "layer", "position", "rotation", "scale", "overrides"};
// Also the keys an override may set on its target. What is copied ends up in data that BuildObject
// checks again, so each key here must also be in kObjectKeys and in kInstanceKeys, the latter for
// a template whose root is itself an instance.
const std::vector<std::string_view> kInstanceCopiedKeys = {"name",     "active",   "tag",  "layer",
                                                           "position", "rotation", "scale"};
const std::vector<std::string_view> kOverrideKeys = {"path", "component", "fields",   "name",     "active",
                                                     "tag",  "layer",     "position", "rotation", "scale"};

bool Contains(const std::vector<std::string_view>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Join(const std::vector<std::string_view>& keys) {
    std::string joined;
    for (std::string_view key : keys)
        joined += (joined.empty() ? "" : ", ") + std::string(key);
    return joined;
}

void CheckKeys(const nlohmann::json& data, const std::vector<std::string_view>& allowed, ReadContext& reader,
               std::string_view what) {
    for (const auto& [key, value] : data.items()) {
        if (Contains(allowed, key))
            continue;
        ReadContext::Scope at(reader, key);
        reader.Fail("unknown key \"" + key + "\" of " + std::string(what) + "; known keys: " + Join(allowed));
    }
}

// Reads an optional member with the field codecs; true when it was there.
template <typename V>
bool ReadOptional(const nlohmann::json& data, const char* key, V& out, ReadContext& reader) {
    // A missing key leaves `out` untouched, so the value the caller put there is the default; a
    // key that is present, even with null, goes to the codec.
    auto it = data.find(key);
    if (it == data.end())
        return false;
    ReadContext::Scope at(reader, key);
    FieldCodec<V>::Read(out, *it, reader);
    return true;
}

// Enters the object under its "id", when it has one, in the scope of its document.
void RegisterId(const nlohmann::json& data, GameObject& object,
                std::unordered_map<std::string, GameObject*>& ids, ReadContext& reader) {
    auto id = data.find("id");
    if (id == data.end())
        return;
    ReadContext::Scope at(reader, "id");
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
        reader.Expected("an object id", *id);
    if (!ids.emplace(id->get<std::string>(), &object).second)
        reader.Fail("duplicate object id \"" + id->get<std::string>() + "\"");
}

// A list of named entries in template data, with what each part must be.
struct TemplateList {
    const char* key;           // the list's key on an object
    const char* expectedList;  // what the list must be
    const char* expectedEntry; // what each entry must be
    const char* nameKey;       // the key naming an entry
    const char* expectedName;  // what the name must be
};
const TemplateList kTemplateChildren{"children", "an array of objects", "an object", "name", "a string"};
const TemplateList kTemplateComponents{"components", "an array of components",
                                       "a component {\"type\", \"fields\"}", "type", "a component type name"};

// The index of the first entry of `list` on the template object named `name`,
// if there is one; `at` stands at the object in the template, and what is
// malformed on the way fails there.
std::optional<std::size_t> FindInTemplate(const nlohmann::json& object, const TemplateList& list,
                                          const std::string& name, ReadContext& at) {
    // A missing list is simply no match. Entries are checked only up to the first match, and one
    // without a name key is skipped, so an unnamed child cannot be reached by a path.
    auto entries = object.find(list.key);
    if (entries == object.end())
        return std::nullopt;
    ReadContext::Scope atList(at, list.key);
    if (!entries->is_array())
        at.Expected(list.expectedList, *entries);
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& entry = (*entries)[i];
        ReadContext::Scope atEntry(at, i);
        if (!entry.is_object())
            at.Expected(list.expectedEntry, entry);
        auto entryName = entry.find(list.nameKey);
        if (entryName == entry.end())
            continue;
        if (!entryName->is_string()) {
            ReadContext::Scope atName(at, list.nameKey);
            at.Expected(list.expectedName, *entryName);
        }
        if (entryName->get_ref<const std::string&>() == name)
            return i;
    }
    return std::nullopt;
}

} // namespace

class SceneBuilder::Reader final : public SceneReadContext {
public:
    Reader(SceneBuilder& builder, std::string file)
        : SceneReadContext(std::move(file))
        , builder_(builder) {}

    // The ids FindObject may see. BindPending sets it for each component to the scope of the
    // document or template instance the component was written in; while it is null, as during the
    // first pass, no id is found.
    const IdScope* scope = nullptr;

    GameObject* FindObject(std::string_view id) const override {
        if (!scope)
            return nullptr;
        auto it = scope->ids.find(std::string(id));
        return it == scope->ids.end() ? nullptr : it->second;
    }
    const ComponentRegistry& components() const override { return builder_.components_; }
    Asset& ResolveAsset(const std::string& id) override {
        if (!builder_.assets_.Exists(id))
            Fail("expected an asset id, no asset \"" + id + "\" exists");
        return builder_.assets_.Load(id);
    }
    bool AssetExists(const std::string& id) const override { return builder_.assets_.Exists(id); }
    std::string TypeNameOf(std::type_index type) const override {
        if (const ComponentType* component = builder_.components_.Find(type))
            return component->name;
        return builder_.assets_.types().NameOf(type);
    }
    const LayerTable* layers() const override { return &builder_.runtime_.layers(); }

private:
    SceneBuilder& builder_;
};

SceneBuilder::SceneBuilder(Runtime& runtime, AssetDatabase& assets, const ComponentRegistry& components)
    : runtime_(runtime)
    , assets_(assets)
    , components_(components) {}

SceneBuilder::~SceneBuilder() = default;

// Runs one build with a fresh reader. The working lists are members shared by the whole build, so
// one build must end before another starts on this builder. On failure the objects are destroyed
// and the error goes on; on success created_ is only cleared, which leaves the objects alive.
// templates_ is kept in both cases as a cache.
void SceneBuilder::Guarded(const std::function<void(Reader&)>& build, const std::string& file) {
    Reader reader(*this, file);
    try {
        build(reader);
    } catch (...) {
        DestroyCreated();
        instanceData_.clear();
        scopes_.clear();
        templateStack_.clear();
        throw;
    }
    pending_.clear();
    instanceData_.clear();
    scopes_.clear();
    created_.clear();
}

SceneBuilder::Staged SceneBuilder::Build(const nlohmann::json& objects, const std::string& file,
                                         const std::string& pointer, SceneId scene) {
    staged_ = {};
    Guarded(
        [&](Reader& reader) {
            reader.SetLocation(file, pointer);
            if (!objects.is_array())
                reader.Expected("an array of objects", objects);
            IdScope& scope = scopes_.emplace_back();
            for (std::size_t i = 0; i < objects.size(); ++i) {
                ReadContext::Scope at(reader, i);
                BuildObject(objects[i], reader, nullptr, scene, scope);
            }
            BindPending(reader);
        },
        file);
    return std::exchange(staged_, {});
}

GameObject& SceneBuilder::BuildTemplate(const std::string& templateId, Transform& parent, SceneId scene) {
    GameObject* built = nullptr;
    Guarded(
        [&](Reader& reader) {
            IdScope& scope = scopes_.emplace_back();
            const nlohmann::json data = {{"template", templateId}};
            built = &BuildInstance(data, reader, &parent, scene, scope);
            BindPending(reader);
        },
        assets_.FileOf(templateId));
    return *built;
}

// roots and active are filled in step, one pair per top-level object. The Ref is checked at each
// turn because a root may have been destroyed since the build, even by activating an earlier one.
void SceneBuilder::Activate(const Staged& staged) {
    for (std::size_t i = 0; i < staged.roots.size(); ++i)
        if (GameObject* root = staged.roots[i].Get(); root && staged.active[i])
            root->SetActive(true);
}

void SceneBuilder::DestroyCreated() {
    // Children are created after their parents, so going backwards destroys them first; the Ref
    // check passes over objects already gone.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        if (GameObject* object = it->Get())
            runtime_.DestroyImmediate(*object);
    created_.clear();
    staged_ = {};
    pending_.clear();
}

// Makes one object and what is below it, except the component fields, which are queued. An
// instance is passed on before the depth is counted, so it takes up no level of its own: its
// template's root does.
GameObject& SceneBuilder::BuildObject(const nlohmann::json& data, Reader& reader, Transform* parent,
                                      SceneId scene, IdScope& scope) {
    if (!data.is_object())
        reader.Expected("an object", data);
    if (data.contains("template"))
        return BuildInstance(data, reader, parent, scene, scope);
    CheckKeys(data, kObjectKeys, reader, "an object");
    // depth_ counts the objects around this one: at 99 the object is level 100 and passes, at 100
    // it would be level 101 and fails.
    if (depth_ >= kMaxObjectDepth)
        reader.Fail("expected objects nested at most " + std::to_string(kMaxObjectDepth) + " levels deep");
    ++depth_;
    // Restores the depth on an error as well; Guarded does not reset it, so a failed build would
    // otherwise leave later builds fewer levels.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{depth_};

    std::string name = "GameObject";
    ReadOptional(data, "name", name, reader);
    bool active = true;
    ReadOptional(data, "active", active, reader);

    GameObject& object = runtime_.CreateGameObject(name, scene);
    // Recorded at once, so that an error in a later step still gets this object destroyed.
    created_.emplace_back(&object);
    if (parent) {
        object.transform().SetParent(parent, false);
        object.SetActive(active);
    } else {
        // Held inactive until the whole scene is bound and injected.
        object.SetActive(false);
        staged_.roots.emplace_back(&object);
        staged_.active.push_back(active);
    }

    std::string tag;
    if (ReadOptional(data, "tag", tag, reader))
        object.SetTag(tag);
    if (auto layer = data.find("layer"); layer != data.end()) {
        ReadContext::Scope at(reader, "layer");
        int index = -1;
        if (layer->is_string()) {
            index = runtime_.layers().NameToLayer(layer->get_ref<const std::string&>());
            if (index < 0)
                reader.Fail("expected a layer name of the project, no layer is named \"" +
                            layer->get<std::string>() + "\"");
        } else if (layer->is_number_integer()) {
            // Compared in full width before narrowing: 4294967296 cast to int would become 0 and
            // pass as a layer.
            const long long number = layer->get<long long>();
            index = number >= 0 && number <= 31 ? static_cast<int>(number) : -1;
        }
        if (index < 0 || index > 31)
            reader.Expected("a layer from 0 to 31 or a layer name", *layer);
        object.SetLayer(index);
    }
    glm::vec3 vector{0.0f};
    if (ReadOptional(data, "position", vector, reader))
        object.transform().SetLocalPosition(vector);
    if (ReadOptional(data, "rotation", vector, reader))
        object.transform().SetLocalEulerAngles(vector);
    if (ReadOptional(data, "scale", vector, reader))
        object.transform().SetLocalScale(vector);

    RegisterId(data, object, scope.ids, reader);

    if (auto components = data.find("components"); components != data.end()) {
        ReadContext::Scope list(reader, "components");
        if (!components->is_array())
            reader.Expected("an array of components", *components);
        for (std::size_t i = 0; i < components->size(); ++i) {
            ReadContext::Scope at(reader, i);
            const nlohmann::json& entry = (*components)[i];
            if (!entry.is_object())
                reader.Expected("a component {\"type\", \"fields\"}", entry);
            CheckKeys(entry, {"type", "fields"}, reader, "a component");
            const ComponentType* type = nullptr;
            {
                ReadContext::Scope atType(reader, "type");
                auto typeName = entry.find("type");
                if (typeName == entry.end())
                    reader.Fail("expected a component type name, the key is missing");
                if (!typeName->is_string())
                    reader.Expected("a component type name", *typeName);
                type = components_.Find(typeName->get<std::string>());
                if (!type)
                    reader.Fail("unknown component type \"" + typeName->get<std::string>() + "\"");
            }
            Component& component = type->add(object);
            // Only a component with "fields" is queued; another keeps its defaults. The location
            // is stored because the reader has moved on by the second pass, and the pointer goes
            // into `data`, which must stay in place and unchanged until then.
            if (auto fields = entry.find("fields"); fields != entry.end())
                pending_.push_back({Ref<Component>(&component), type, &*fields, reader.file(),
                                    reader.pointer() + "/fields", &scope});
        }
    }

    if (auto children = data.find("children"); children != data.end()) {
        ReadContext::Scope list(reader, "children");
        if (!children->is_array())
            reader.Expected("an array of objects", *children);
        for (std::size_t i = 0; i < children->size(); ++i) {
            ReadContext::Scope at(reader, i);
            BuildObject((*children)[i], reader, &object.transform(), scene, scope);
        }
    }
    return object;
}

// Copies the template's root, lays the instance's own values and then the overrides over it, and
// builds the result like an ordinary object. An override without a path therefore wins: with
// position [4, 0, 0] on the instance and [1, 0, 0] in such an override, the object ends at [1, 0,
// 0].
GameObject& SceneBuilder::BuildInstance(const nlohmann::json& data, Reader& reader, Transform* parent,
                                        SceneId scene, IdScope& scope) {
    CheckKeys(data, kInstanceKeys, reader, "a template instance");
    std::string templateId;
    {
        ReadContext::Scope at(reader, "template");
        const nlohmann::json& id = data["template"];
        if (!id.is_string() || id.get_ref<const std::string&>().empty())
            reader.Expected("a template id", id);
        templateId = id.get<std::string>();
        // The stack holds the templates being built around this one. With A containing B and B
        // containing A, it is [A, B] when A comes up again and fails. Two instances of one
        // template side by side are fine, since the first is popped before the second starts.
        if (std::find(templateStack_.begin(), templateStack_.end(), templateId) != templateStack_.end())
            reader.Fail("template \"" + templateId + "\" contains itself");
        // Needed besides the depth limit: a template whose root is another instance adds to this
        // stack without making an object, so depth_ does not grow along such a chain.
        if (templateStack_.size() >= kMaxObjectDepth)
            reader.Fail("expected at most " + std::to_string(kMaxObjectDepth) +
                        " templates placed one within another");
    }
    // A copy, so the cached template stays as read. It is kept in a deque because nested instances
    // append more while `merged` is in use, and appending to a deque leaves references valid.
    nlohmann::json& merged = instanceData_.emplace_back(TemplateRoot(templateId, reader));
    for (std::string_view key : kInstanceCopiedKeys)
        if (auto it = data.find(key); it != data.end())
            merged[std::string(key)] = *it;
    if (auto overrides = data.find("overrides"); overrides != data.end()) {
        ReadContext::Scope list(reader, "overrides");
        if (!overrides->is_array())
            reader.Expected("an array of overrides", *overrides);
        // Overrides apply in order to the same data, so after one renames a child, later paths
        // must use the new name.
        for (std::size_t i = 0; i < overrides->size(); ++i) {
            ReadContext::Scope at(reader, i);
            ApplyOverride(merged, (*overrides)[i], reader, templateId);
        }
    }

    // The template's own ids are local to this instance.
    IdScope& inner = scopes_.emplace_back();
    // Inside the template, errors must name its file. After an exception neither the location nor
    // the stack is restored here: the reader is dropped and Guarded clears templateStack_.
    ReadContext::Location outside = reader.Save();
    reader.SetLocation(assets_.FileOf(templateId), "/root");
    templateStack_.push_back(templateId);
    GameObject& object = BuildObject(merged, reader, parent, scene, inner);
    templateStack_.pop_back();
    reader.Restore(std::move(outside));

    // The instance's "id" names the object for the surrounding document; an "id" on the template's
    // root names the same object inside the template.
    RegisterId(data, object, scope.ids, reader);
    return object;
}

const nlohmann::json& SceneBuilder::TemplateRoot(const std::string& id, Reader& reader) {
    // Only documents that passed the checks below are cached, and they stay for the builder's
    // lifetime, so a later change of the file is not picked up.
    if (auto it = templates_.find(id); it != templates_.end())
        return it->second["root"];
    {
        ReadContext::Scope at(reader, "template");
        if (!assets_.Exists(id))
            reader.Fail("expected a template id, no template \"" + id + "\" exists");
    }
    nlohmann::json document = assets_.ReadDocument(id);
    if (!document.is_object() || document.size() != 1 || !document.contains("root") ||
        !document["root"].is_object())
        throw AssetError(assets_.FileOf(id), "", "expected a template {\"root\": object}");
    return templates_.emplace(id, std::move(document)).first->second["root"];
}

// Changes the merged JSON in place before an object is made from it. A nested instance is not
// expanded at this point, so a path can end at it but not lead into its template's children.
void SceneBuilder::ApplyOverride(nlohmann::json& root, const nlohmann::json& change, Reader& reader,
                                 const std::string& templateId) {
    if (!change.is_object())
        reader.Expected("an override {\"path\", ...}", change);
    CheckKeys(change, kOverrideKeys, reader, "an override");
    // Where the walk stands in the template's own data, which is not built yet:
    // what is malformed there is the template's error, named at its place.
    ReadContext inTemplate(assets_.FileOf(templateId));
    inTemplate.Push("root");
    nlohmann::json* target = &root;
    std::string path;
    if (auto it = change.find("path"); it != change.end()) {
        ReadContext::Scope at(reader, "path");
        if (!it->is_string())
            reader.Expected("a path of child names", *it);
        path = it->get<std::string>();
        std::size_t start = 0;
        // For "Turret/Barrel", the first round takes 0 to 6 as "Turret" and the second 7 to 13 as
        // "Barrel"; start is then 14 and the loop ends. An empty or missing path leaves the target
        // at the root.
        while (start < path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            const std::string part = path.substr(start, end - start);
            const std::optional<std::size_t> child =
                FindInTemplate(*target, kTemplateChildren, part, inTemplate);
            if (!child)
                reader.Fail(fmt::format("no child \"{}\" in template \"{}\"", part, templateId));
            target = &(*target)["children"][*child];
            inTemplate.Push("children");
            inTemplate.Push(*child);
            start = end + 1;
        }
    }
    if (auto component = change.find("component"); component != change.end()) {
        nlohmann::json* entry = nullptr;
        {
            ReadContext::Scope at(reader, "component");
            if (!component->is_string())
                reader.Expected("a component type name", *component);
            const std::string& type = component->get_ref<const std::string&>();
            const std::optional<std::size_t> index =
                FindInTemplate(*target, kTemplateComponents, type, inTemplate);
            if (!index)
                reader.Fail("no component " + type + " on \"" + path + "\" in template \"" + templateId +
                            "\"");
            entry = &(*target)["components"][*index];
            if (auto fields = entry->find("fields");
                fields != entry->end() && !fields->is_null() && !fields->is_object()) {
                ReadContext::Scope atList(inTemplate, "components");
                ReadContext::Scope atEntry(inTemplate, *index);
                ReadContext::Scope atFields(inTemplate, "fields");
                inTemplate.Expected("an object of fields", *fields);
            }
        }
        ReadContext::Scope at(reader, "fields");
        auto fields = change.find("fields");
        if (fields == change.end() || !fields->is_object())
            reader.Expected("an object of fields", fields == change.end() ? nlohmann::json() : *fields);
        nlohmann::json& into = (*entry)["fields"];
        if (into.is_null())
            into = nlohmann::json::object();
        // Merged one level deep: {"damage": 5, "range": 8} overridden with {"damage": 9} gives
        // {"damage": 9, "range": 8}, while a value that is itself an object or array is replaced
        // whole.
        for (const auto& [key, value] : fields->items())
            into[key] = value;
    } else if (change.contains("fields")) {
        ReadContext::Scope at(reader, "fields");
        reader.Fail("fields need a \"component\" to go to");
    }
    for (std::string_view key : kInstanceCopiedKeys)
        if (auto it = change.find(key); it != change.end())
            (*target)[std::string(key)] = *it;
}

// Second pass, in the order the components were added. Each bind gets the file, pointer and ids of
// its own place, so a component in a template finds its instance's ids and not the scene's. A
// component that no longer exists is skipped.
void SceneBuilder::BindPending(Reader& reader) {
    for (const PendingBind& bind : pending_) {
        Component* component = bind.component.Get();
        if (!component)
            continue;
        reader.SetLocation(bind.file, bind.pointer);
        reader.scope = bind.scope;
        bind.type->bind(*component, *bind.fields, reader);
    }
    pending_.clear();
    reader.scope = nullptr;
}

} // namespace engine
