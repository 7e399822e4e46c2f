// A burst of UI particles that flies to a destination, telling as each
// particle nears its end and when all are gone.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/ParticleSystem.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace engine {
class CloneMap;
class Transform;
class UiParticle;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class DropParticles final : public engine::Cloneable<DropParticles, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "DropParticles";
    static constexpr std::size_t kBufferSize = 32;
    static constexpr std::size_t kCallbackRoom = 10;

    DropParticles() = default;
    // A copy keeps the settings; its listeners are the original's.
    DropParticles(const DropParticles& other);
    DropParticles& operator=(const DropParticles&) = delete;

    Common::BetterEvent<> particleDeath{kCallbackRoom};
    Common::BetterEvent<> completed{kCallbackRoom};
    engine::Ref<engine::GameObject> destination; // where the particles fly (its transform)
    int defaultAmount = 1;
    float lerpFactor = 20.0f;
    float lerpPower = 3.0f;
    float burstInterval = 0.05f;
    float particleDeathRemainigLifetimeThreshold =
        0.2f; // NOLINT(readability-identifier-naming): the design's name

    // 0 does nothing; a negative amount bursts `defaultAmount`.
    void Burst(int amount);
    void SetPosition(const glm::vec3& position);
    void BurstTest() { Burst(-1); }
    void BurstTest1() { Burst(1); }
    void BurstTest5() { Burst(5); }
    void BurstTest10() { Burst(10); }
    void RemapReferences(const engine::CloneMap& map) override;

    bool isEmitting() const { return _isEmiting; }
    // One steering pass over `deltaTime` seconds; the frame runs it late.
    void Steer(float deltaTime);

    static void DescribeFields(engine::FieldTable<DropParticles>& fields);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::UiParticle> _particles;
    engine::Ref<engine::ParticleSystem> _mainSystem;
    std::array<engine::Particle, kBufferSize> _particleBuffer{};
    bool _isEmiting = false;
    int _burstFrame = -1; // the frame of the last Burst: never completed in it
};

} // namespace Ostrel
