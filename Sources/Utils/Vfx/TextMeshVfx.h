// A pooled 3D text that plays floating-text effects, and the pool that hands
// them out.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/ObjectHandle.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CloneMap;
class WorldTextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class TextMeshVfxConfig;

class TextMeshVfx final : public engine::Cloneable<TextMeshVfx, engine::Behaviour>,
                          public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "TextMeshVfx";

    engine::Ref<engine::WorldTextLabel> textMesh;

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    engine::tween::TweenManager* tweens() const { return _tweens; }

    void Play(TextMeshVfxConfig& config, std::function<void()> onComplete);
    // Turns the text to face the main camera.
    void BillboardAlign();
    void SetText(std::string text);
    TextMeshVfxConfig* currentConfig() const { return _currentConfig; }
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<TextMeshVfx>& fields);

protected:
    void Awake() override { FindTransforms(); }
    void LateUpdate() override;

private:
    void FindTransforms();

    engine::Ref<engine::GameObject> _camTransform;
    TextMeshVfxConfig* _currentConfig = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
};

// Hands out texts from a first-in first-out pool, made on demand from
// `template` and never destroyed; a text comes back when its effect ends.
class TextMeshVfxSpawner final : public engine::Cloneable<TextMeshVfxSpawner, engine::Behaviour>,
                                 public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "TextMeshVfxSpawner";

    TextMeshVfxSpawner() = default;
    // A copy starts with empty pools: the texts are the original's children.
    TextMeshVfxSpawner(const TextMeshVfxSpawner& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , templateVfx(other.templateVfx)
        , _tweens(other._tweens) {}
    TextMeshVfxSpawner& operator=(const TextMeshVfxSpawner&) = delete;

    engine::Ref<TextMeshVfx> templateVfx; // "template" in data: the text object copied for new effects

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    // Null (logged) without a template.
    TextMeshVfx* Spawn(const std::string& text, TextMeshVfxConfig& config, const glm::vec3& position,
                       const glm::quat& rotation, engine::WorldTextLabel* customReference = nullptr);
    static void CopyTextStyleFromTo(engine::WorldTextLabel& to, const engine::WorldTextLabel& from);
    void UpdateSpawnerName();

    std::size_t freeCount() const { return _pool.size(); }
    std::size_t inUseCount() const { return _inUse.size(); }

    static void DescribeFields(engine::FieldTable<TextMeshVfxSpawner>& fields);

private:
    TextMeshVfx* TakeFree();
    void Return(engine::ObjectHandle handle);

    std::deque<engine::Ref<TextMeshVfx>> _pool;
    std::vector<engine::Ref<TextMeshVfx>> _inUse;
    engine::tween::TweenManager* _tweens = nullptr;
    // Completions of effects still playing check it before they reach the spawner.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Ostrel
