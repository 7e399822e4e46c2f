/*
 * Keeps the amounts on screen in step with the meta components. Each label registers a listener in
 * Init and destroys it in OnDestroy. The counters and the price label take an event only as a
 * signal and read the current amount from the store, while the reward label shows the amount the
 * event carries. The counters also draw in Start and the price label on SetPrice, but the reward
 * label waits for its first event.
 */
#include "Sources/Features/Resources/Views/ResourceLabels.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Text/TextLabel.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Ui/Widgets/ValueLabels.h"
#include "Sources/Utils/Math/IntUtils.h"

#include <string>

namespace Ostrel {

// Counters

void ResourceCounterBase::Bind(IResourcesService& store) {
    _store = &store;
    // May find nothing, in which case Refresh skips the drawing. Nothing is drawn here; that waits
    // for Start or a store event.
    _label = gameObject().GetComponent<IValueLabel>();
}

void ResourceCounterBase::Start() {
    Refresh();
}

// Reading a type the map lacks adds a 0 entry without an event, so a refresh from inside the
// listener does not set itself off again.
void ResourceCounterBase::Refresh() {
    if (_store != nullptr && _label != nullptr)
        _label->UpdateValueLabel(static_cast<float>(_store->GetAmount(type)), true);
}

void ResourceCounterBase::OnDestroy() {
    _listener.Destroy();
}

void PersistentResourceLabel::DescribeFields(engine::FieldTable<PersistentResourceLabel>& fields) {
    fields.Add("type", &PersistentResourceLabel::type);
}

void PersistentResourceLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<PersistentResourcesService>());
}

void PersistentResourceLabel::Init(Contexts& contexts, PersistentResourcesService& resources) {
    // Comes before the listener, so that a callback finds the store and the label set.
    Bind(resources);
    _listener.Create(contexts.meta())
        .AddAnyPersistentResourcesListener(static_cast<IAnyPersistentResourcesListener*>(this));
}

void PersistentResourceLabel::OnAnyPersistentResources(MetaEntity* /*entity*/,
                                                       const std::shared_ptr<ResourcesMap>& /*value*/) {
    Refresh();
}

void RoundResourceLabel::DescribeFields(engine::FieldTable<RoundResourceLabel>& fields) {
    fields.Add("type", &RoundResourceLabel::type);
}

void RoundResourceLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<RoundResourcesService>());
}

void RoundResourceLabel::Init(Contexts& contexts, RoundResourcesService& resources) {
    Bind(resources);
    _listener.Create(contexts.meta())
        .AddAnyRoundResourcesListener(static_cast<IAnyRoundResourcesListener*>(this));
}

void RoundResourceLabel::OnAnyRoundResources(MetaEntity* /*entity*/,
                                             const std::shared_ptr<ResourcesMap>& /*value*/) {
    Refresh();
}

// EndLevelRewardLabel

void EndLevelRewardLabel::DescribeFields(engine::FieldTable<EndLevelRewardLabel>& /*fields*/) {}

void EndLevelRewardLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void EndLevelRewardLabel::Init(Contexts& contexts) {
    _label = gameObject().GetComponentInChildren<engine::TextLabel>(true);
    _listener.Create(contexts.meta())
        .AddAnyEndLevelRewardListener(static_cast<IAnyEndLevelRewardListener*>(this));
}

// Shows bare digits and ignores the currency: a reward of 50 reads "50" whatever its type.
void EndLevelRewardLabel::OnAnyEndLevelReward(MetaEntity* /*entity*/, const Resource& value) {
    if (_label != nullptr)
        _label->SetText(std::to_string(value.amount));
}

void EndLevelRewardLabel::OnDestroy() {
    _listener.Destroy();
}

// ResourcePriceLabel

void ResourcePriceLabel::DescribeFields(engine::FieldTable<ResourcePriceLabel>& fields) {
    fields.Add("changeColors", &ResourcePriceLabel::changeColors);
    fields.Add("activeColor", &ResourcePriceLabel::activeColor, "While the price can be paid");
    fields.Add("inactiveColor", &ResourcePriceLabel::inactiveColor, "While it cannot");
}

// The label is found here and not in Init, so a SetPrice that comes before Awake just stores the
// price, and the next redraw shows it.
void ResourcePriceLabel::Awake() {
    _label = gameObject().GetComponent<engine::TextLabel>();
}

void ResourcePriceLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<ResourcesRegistryConfig>(),
         context.Resolve<PersistentResourcesService>());
}

void ResourcePriceLabel::Init(Contexts& contexts, const ResourcesRegistryConfig& registry,
                              PersistentResourcesService& resources) {
    _registry = &registry;
    _resources = &resources;
    _listener.Create(contexts.meta())
        .AddAnyPersistentResourcesListener(static_cast<IAnyPersistentResourcesListener*>(this));
}

void ResourcePriceLabel::SetPrice(Resource resource) {
    _price = resource;
    UpdateWidget();
}

void ResourcePriceLabel::OnAnyPersistentResources(MetaEntity* /*entity*/,
                                                  const std::shared_ptr<ResourcesMap>& /*value*/) {
    UpdateWidget();
}

void ResourcePriceLabel::UpdateWidget() {
    if (_label == nullptr)
        return;
    // An undefined currency means no price: the text is cleared and the colour stays as it was.
    if (_price.type == ResourceType::Undefined) {
        _label->SetText(std::string());
        return;
    }
    const std::string amount = IntUtils::ToFormattedPrice(_price.amount);
    // A currency without an asset has no format: its price reads as plain digits.
    const ResourceConfig* asset = _registry != nullptr ? (*_registry)[_price.type] : nullptr;
    // The plain amount stands in when the asset's format cannot be applied, so a broken format
    // string still leaves a readable price and the format error goes no further.
    std::string text = amount;
    if (asset != nullptr) {
        try {
            text = engine::FormatComposite(asset->format, {amount});
        } catch (const engine::FormatError&) {
            text = amount;
        }
    }
    _label->SetText(std::move(text));
    // An exact match can be paid: with 100 stored, a price of 100 gets activeColor and 101 gets
    // inactiveColor. With changeColors off the label's colour is left alone.
    if (changeColors && _resources != nullptr)
        _label->color = _resources->HasAmount(_price) ? activeColor : inactiveColor;
}

// Ends the listening, so an account change after this no longer calls the label.
void ResourcePriceLabel::OnDestroy() {
    _listener.Destroy();
}

} // namespace Ostrel
