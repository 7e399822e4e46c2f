#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

#include <deque>
#include <string_view>

namespace engine {
class AudioSource;
class DiContainer;
class GameObject;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class PoolableSound;
struct AudioConfig;

// Keeps the idle pooled sounds (first in, first out) and the one shared
// source of every one-shot. The pool never shrinks while it lives: a sound
// asked for while none is idle is a new copy of the template under the pool.
class AudioPoolService final : public engine::Cloneable<AudioPoolService, engine::Behaviour>,
                               public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "AudioPoolService";

    AudioPoolService() = default;
    AudioPoolService(const AudioPoolService& other);
    AudioPoolService& operator=(const AudioPoolService&) = delete;

    // An object with an AudioSource and a PoolableSound.
    engine::Ref<engine::GameObject> poolableAudioSourceTemplate;
    int prewarmCount = 10;
    engine::Ref<engine::AudioSource> globalSource;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::DiContainer* container, const AudioConfig& config, engine::tween::TweenManager* tweens);

    // `count` new idle sounds.
    void Prewarm(int count);
    // An idle sound, activated, or a new one; null without a usable template.
    PoolableSound* Create();
    // Deactivates the object and queues it as idle.
    void Destroy(engine::GameObject& object);
    // Destroys every idle sound; sounds that play are left to return later.
    void Clear();

    int idleCount() const { return static_cast<int>(_pool.size()); }
    int createdCount() const { return _created; }
    engine::AudioSource* oneShotSource() const { return globalSource.Get(); }

    static void DescribeFields(engine::FieldTable<AudioPoolService>& fields);

private:
    engine::DiContainer* _diContainer = nullptr;
    const AudioConfig* _audioConfig = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    std::deque<engine::Ref<engine::GameObject>> _pool;
    int _created = 0;
    bool _warnedNoTemplate = false;
};

} // namespace Ostrel
