// Counters of the two currency stores, the game-over reward and a price.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Resources/ResourceTypes.h"
#include "Sources/Features/Resources/Services/IResourcesService.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyEndLevelRewardListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyPersistentResourcesListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyRoundResourcesListener.h"

#include <glm/vec4.hpp>

class Contexts;
class MetaEntity;

namespace engine {
template <typename T>
class FieldTable;
class TextLabel;
} // namespace engine

namespace Ostrel {

class IResourcesService;
class IValueLabel;
class PersistentResourcesService;
class ResourcesRegistryConfig;
class RoundResourcesService;

// What both counters share: the value label on the object is given the
// store's amount of `type` when the object starts and on every change.
class ResourceCounterBase : public engine::Behaviour, public engine::IInjectable {
public:
    ResourceCounterBase() = default;
    // Copies the currency alone. The listener, store and label belong to the source object, so a
    // clone starts without them and needs its own Inject; with copied pointers it would draw on
    // the source's label.
    ResourceCounterBase(const ResourceCounterBase& other)
        : engine::Behaviour(other)
        , engine::IInjectable(other)
        , type(other.type) {}
    ResourceCounterBase& operator=(const ResourceCounterBase&) = delete;

    // Read at each refresh, so a change shows at the next one and not at once.
    ResourceType type = ResourceType::SoftCurrency;

protected:
    // Called from a derived Init; until then Refresh does nothing.
    void Bind(IResourcesService& store);
    void Refresh();
    void Start() override;
    void OnDestroy() override;

    // Protected because each derived Init registers its own event interface on it, while its
    // destruction is shared here.
    ListenerEntity<MetaEntity> _listener;

private:
    // Not owned; the store has to outlive the counter's last refresh.
    IResourcesService* _store = nullptr;
    IValueLabel* _label = nullptr;
};

// Counts one currency of the account. The event covers the whole map, so the label redraws on a
// change of any currency, not just its own.
class PersistentResourceLabel final : public engine::Cloneable<PersistentResourceLabel, ResourceCounterBase>,
                                      public IAnyPersistentResourcesListener {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, PersistentResourcesService& resources);
    void OnAnyPersistentResources(MetaEntity* entity, const std::shared_ptr<ResourcesMap>& value) override;
    static void DescribeFields(engine::FieldTable<PersistentResourceLabel>& fields);
};

// The same for the run's store; it drops to 0 when the store is cleared after game over, because
// clearing publishes the map.
class RoundResourceLabel final : public engine::Cloneable<RoundResourceLabel, ResourceCounterBase>,
                                 public IAnyRoundResourcesListener {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, RoundResourcesService& resources);
    void OnAnyRoundResources(MetaEntity* entity, const std::shared_ptr<ResourcesMap>& value) override;
    static void DescribeFields(engine::FieldTable<RoundResourceLabel>& fields);
};

// The amount paid at the end of a level, in digits, on the label below it.
class EndLevelRewardLabel final : public engine::Cloneable<EndLevelRewardLabel, engine::Behaviour>,
                                  public engine::IInjectable,
                                  public IAnyEndLevelRewardListener {
public:
    EndLevelRewardLabel() = default;
    // A clone gets neither the listener nor the label and sets up its own in Init.
    EndLevelRewardLabel(const EndLevelRewardLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyEndLevelRewardListener(other) {}
    EndLevelRewardLabel& operator=(const EndLevelRewardLabel&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyEndLevelReward(MetaEntity* entity, const Resource& value) override;
    static void DescribeFields(engine::FieldTable<EndLevelRewardLabel>& fields);

protected:
    void OnDestroy() override;

private:
    ListenerEntity<MetaEntity> _listener;
    // Null before Init, or when Init finds no text label; a reward event then changes nothing.
    engine::TextLabel* _label = nullptr;
};

// A price in its currency's format, red while the persistent store cannot pay it.
class ResourcePriceLabel final : public engine::Cloneable<ResourcePriceLabel, engine::Behaviour>,
                                 public engine::IInjectable,
                                 public IAnyPersistentResourcesListener {
public:
    ResourcePriceLabel() = default;
    // Takes over the colour settings but not the price, so a clone needs its own SetPrice as well
    // as its own Inject.
    ResourcePriceLabel(const ResourcePriceLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyPersistentResourcesListener(other)
        , changeColors(other.changeColors)
        , activeColor(other.activeColor)
        , inactiveColor(other.inactiveColor) {}
    ResourcePriceLabel& operator=(const ResourcePriceLabel&) = delete;

    // When off, redraws leave the label's colour alone and both colours below go unused.
    bool changeColors = true;
    glm::vec4 activeColor{1.0f};
    glm::vec4 inactiveColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const ResourcesRegistryConfig& registry,
              PersistentResourcesService& resources);
    // Draws at once and keeps the price, which is checked again on later account changes.
    void SetPrice(Resource resource);
    // Changing the public fields does not redraw; a call here applies them.
    void UpdateWidget();
    void OnAnyPersistentResources(MetaEntity* entity, const std::shared_ptr<ResourcesMap>& value) override;
    Resource price() const { return _price; }
    static void DescribeFields(engine::FieldTable<ResourcePriceLabel>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TextLabel* _label = nullptr;
    Resource _price;
    ListenerEntity<MetaEntity> _listener;
    // This pointer and the next are borrowed and null until Init. A price set before that reads as
    // plain digits and leaves the colour alone.
    const ResourcesRegistryConfig* _registry = nullptr;
    PersistentResourcesService* _resources = nullptr;
};

} // namespace Ostrel
