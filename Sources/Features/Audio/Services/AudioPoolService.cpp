/*
 * Recycles pooled sound objects through a queue. Injection supplies the configuration and prewarms
 * the pool; Create then hands out an idle object or copies the template, and Destroy puts an
 * object back at the end of the queue. Create depends on Init having stored the configuration, and
 * gives null until then.
 */
#include "Sources/Features/Audio/Services/AudioPoolService.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/GameObjectInjection.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/PoolableSound.h"

namespace Ostrel {

// Copies the fields set in the scene and leaves the run-time state at its defaults. A copied queue
// would let two pools hand out the same objects.
AudioPoolService::AudioPoolService(const AudioPoolService& other)
    : Cloneable(other)
    , engine::IInjectable(other)
    , poolableAudioSourceTemplate(other.poolableAudioSourceTemplate)
    , prewarmCount(other.prewarmCount)
    , globalSource(other.globalSource) {}

void AudioPoolService::DescribeFields(engine::FieldTable<AudioPoolService>& fields) {
    fields.Add("poolableAudioSourceTemplate", &AudioPoolService::poolableAudioSourceTemplate,
               "An inactive object with an AudioSource and a PoolableSound");
    fields.Add("prewarmCount", &AudioPoolService::prewarmCount, "Idle sounds made at start");
    fields.Add("globalSource", &AudioPoolService::globalSource, "The source every one-shot plays on");
}

void AudioPoolService::Inject(engine::InjectContext& context) {
    auto* config = context.TryResolve<AudioConfig>();
    // Leaving before Init keeps _audioConfig null, so nothing is prewarmed and later Create calls
    // return null.
    if (config == nullptr) {
        runtime().log().Error(kLogSource, "no audio configuration: pooled sounds are not made");
        return;
    }
    Init(&context.container(), *config, context.TryResolve<engine::tween::TweenManager>());
}

void AudioPoolService::Init(engine::DiContainer* container, const AudioConfig& config,
                            engine::tween::TweenManager* tweens) {
    _diContainer = container;
    // Only the address is kept, so the configuration must outlive the pool.
    _audioConfig = &config;
    _tweens = tweens;
    Prewarm(prewarmCount);
}

void AudioPoolService::Prewarm(int count) {
    // All sounds are taken before any is returned. Returning each at once would make the next
    // Create reuse it, and a count of 10 would leave a single object. Sounds already idle are
    // taken first: with 3 idle and a count of 10, 7 copies are made.
    std::vector<PoolableSound*> made;
    for (int i = 0; i < count; ++i)
        if (PoolableSound* sound = Create())
            made.push_back(sound);
    for (PoolableSound* sound : made)
        Destroy(sound->gameObject());
}

PoolableSound* AudioPoolService::Create() {
    // Takes from the front until a live object turns up: with a destroyed entry followed by A, the
    // first is dropped and A is returned. A reused sound is not injected or initialised again.
    while (!_pool.empty()) {
        engine::GameObject* idle = _pool.front().Get();
        _pool.pop_front();
        if (idle == nullptr)
            continue; // destroyed from outside while idle
        idle->SetActive(true);
        return idle->GetComponent<PoolableSound>();
    }
    engine::GameObject* original = poolableAudioSourceTemplate.Get();
    if (original == nullptr || _audioConfig == nullptr ||
        original->GetComponent<PoolableSound>() == nullptr) {
        // Logged once per pool, since a missing template would otherwise repeat the error at each
        // sound asked for.
        if (!_warnedNoTemplate)
            runtime().log().Error(kLogSource,
                                  "no pooled-sound template with a PoolableSound on '{}': nothing plays",
                                  gameObject().name());
        _warnedNoTemplate = true;
        return nullptr;
    }
    engine::GameObject& copy = runtime().Instantiate(*original, &transform());
    ++_created;
    // Injection and Init come before activation, so the sound has its pool, configuration and
    // tweens by the time it becomes active.
    if (_diContainer != nullptr)
        engine::InjectGameObject(*_diContainer, copy);
    auto* sound = copy.GetComponent<PoolableSound>();
    sound->Init(*this, *_audioConfig, _tweens);
    copy.SetActive(true);
    return sound;
}

// Return an object once for each Create: the queue does not look for duplicates, and two entries
// would hand one sound to two plays.
void AudioPoolService::Destroy(engine::GameObject& object) {
    object.SetActive(false);
    _pool.emplace_back(object);
}

void AudioPoolService::Clear() {
    // Taken out first: destroying while walking the queue would change it.
    std::deque<engine::Ref<engine::GameObject>> idle;
    // _created is left alone, as it counts copies ever made: with 10 made and 3 playing, 7 are
    // destroyed and createdCount() stays 10.
    idle.swap(_pool);
    for (const auto& ref : idle)
        if (engine::GameObject* object = ref.Get())
            runtime().Destroy(*object);
}

} // namespace Ostrel
