#pragma once

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneId.h"
#include "Engine/Scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Makes scene objects from scene and template data. Objects are made first,
// with their components; fields are bound in a second pass, once every object
// a reference may name exists. Top-level objects stay inactive until
// they are activated, so nothing wakes before the data is bound and injected. When a
// build fails, every object it made is destroyed before the error goes on.
//
// An object in the data:
//   { "name": "Ship", "id": "ship", "active": true, "tag": "Player", "layer": 3,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [{ "type": "Hull", "fields": { "armor": 3 } }],
//     "children": [ ...objects... ] }
// A template instance:
//   { "template": "Templates/Enemy", "id": "boss", "name": "Boss", "position": [4, 0, 0],
//     "overrides": [{ "path": "Turret", "component": "Gun", "fields": { "damage": 9 } },
//                   { "path": "Turret/Barrel", "active": false }] }
// A template file holds one object: { "root": { ...object... } }.
// "position" and "scale" are local, "rotation" local Euler angles in degrees.
// An "id" is local to its document or template instance.
class SceneBuilder {
public:
    // How deep objects may nest: a top-level object (or a template's root) is
    // level 1, and the objects of a template instance continue from the
    // instance's level. Templates whose root is an instance of another
    // template may chain as many times. Deeper data is refused with an
    // AssetError, so no data can make a build run out of stack.
    static constexpr std::size_t kMaxObjectDepth = 100;

    SceneBuilder(Runtime& runtime, AssetDatabase& assets, const ComponentRegistry& components);
    ~SceneBuilder();

    // What one build made, until it is activated.
    struct Staged {
        std::vector<Ref<GameObject>> roots; // top-level objects in data order
        std::vector<bool> active;           // their active state in the data
    };

    // Builds the objects of the array `objects` (found at `pointer` in `file`)
    // as top-level objects of `scene`, held inactive. Throws AssetError after
    // destroying whatever it made.
    Staged Build(const nlohmann::json& objects, const std::string& file, const std::string& pointer,
                 SceneId scene);
    // Builds the object of a template under `parent`. Throws AssetError.
    GameObject& BuildTemplate(const std::string& templateId, Transform& parent, SceneId scene);
    // Gives the top-level objects of a build their active state from the data.
    static void Activate(const Staged& staged);

private:
    struct IdScope {
        std::unordered_map<std::string, GameObject*> ids;
    };
    struct PendingBind {
        Ref<Component> component;
        const ComponentType* type;
        const nlohmann::json* fields;
        std::string file;
        std::string pointer;
        const IdScope* scope;
    };
    class Reader;

    GameObject& BuildObject(const nlohmann::json& data, Reader& reader, Transform* parent, SceneId scene,
                            IdScope& scope);
    GameObject& BuildInstance(const nlohmann::json& data, Reader& reader, Transform* parent, SceneId scene,
                              IdScope& scope);
    const nlohmann::json& TemplateRoot(const std::string& id, Reader& reader);
    void ApplyOverride(nlohmann::json& root, const nlohmann::json& change, Reader& reader,
                       const std::string& templateId);
    void BindPending(Reader& reader);
    void Guarded(const std::function<void(Reader&)>& build, const std::string& file);
    void DestroyCreated();

    Runtime& runtime_;
    AssetDatabase& assets_;
    const ComponentRegistry& components_;
    std::unordered_map<std::string, nlohmann::json> templates_; // parsed template files by id
    std::deque<nlohmann::json> instanceData_;                   // merged data of template instances
    std::deque<IdScope> scopes_;
    std::vector<PendingBind> pending_;
    std::vector<Ref<GameObject>> created_;
    Staged staged_;
    std::vector<std::string> templateStack_;
    std::size_t depth_ = 0; // objects being built around the current one
};

} // namespace engine
