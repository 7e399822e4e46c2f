/*
 * Keeps text labels in step with the loaded level, the furthest unlocked level and the loaded
 * zone. For the two level labels the base class does the drawing: Init stores the services and
 * calls the subclass's Listen, events lead to Draw, and Draw asks the subclass's Number for a
 * value before adding the offset and localizing it. The zone label stands apart and prints the
 * index its event brings. All of them write through Show, which skips unchanged text.
 */
#include "Sources/Features/Levels/Views/LevelLabels.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <string>

namespace Ostrel {
namespace {

// Looked up on each call rather than cached. Null means no text component was found, and the
// callers then draw nothing or report an empty text.
Common::ITextLabel* FindText(const engine::GameObject& object) {
    return object.GetComponentInChildren<Common::ITextLabel>(true);
}

// Sets a new text and says so, which is how a scripted run sees the label.
void Show(engine::Component& view, Common::ITextLabel& label, std::string text, std::string_view source) {
    // Repeated events often lead to the same number; leaving here keeps the log to one line per
    // real change.
    if (label.Text() == text)
        return;
    // Logged first, because the next line moves the text away.
    view.runtime().log().Info(source, "shows {}", text);
    label.SetText(std::move(text));
}

} // namespace

void LevelNumberLabelBase::Init(Contexts& contexts, Common::LocalizationService& localization) {
    _contexts = &contexts;
    _localization = &localization;
    _languageChange = localization.OnLanguageChange.Subscribe({this, &LevelNumberLabelBase::Draw});
    // Comes last: a subclass may draw from within Listen, as NextLevelLabel does, and Draw needs
    // both pointers set by then.
    Listen(contexts);
}

void LevelNumberLabelBase::Draw() {
    int number = 0;
    Common::ITextLabel* label = FindText(gameObject());
    // When there is no number to show, the label keeps the text it had rather than being cleared.
    if (label == nullptr || _contexts == nullptr || !Number(number))
        return;
    // Turns a zero-based index into a count: with the default offset of 1, index 0 is shown as 1.
    number += offset;
    if (localizationKey.empty() || _localization == nullptr) {
        Show(*this, *label, std::to_string(number), LogSource());
        return;
    }
    // Read once, so the formatted text and the label's direction below agree.
    const bool rtl = _localization->IsRtl();
    Show(*this, *label, _localization->GetLocalizedTextFormattedRtl(localizationKey, rtl, number),
         LogSource());
    // Set outside Show, so the direction is applied even when the text itself did not change. The
    // plain-digits branch above leaves the direction alone.
    label->SetRightToLeft(rtl);
}

std::string LevelNumberLabelBase::Text() const {
    const Common::ITextLabel* label = FindText(gameObject());
    return label != nullptr ? label->Text() : std::string();
}

void LevelNumberLabelBase::OnDestroy() {
    _listener.Destroy();
    _languageChange.Unsubscribe();
}

// LevelLabel

void LevelLabel::DescribeFields(engine::FieldTable<LevelLabel>& fields) {
    fields.Add("mode", &LevelLabel::mode, "Count over the track or inside the zone");
    fields.Add("localizationKey", &LevelLabel::localizationKey, "Empty: plain digits");
    fields.Add("offset", &LevelLabel::offset, "Added to the number shown");
}

void LevelLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<Common::LocalizationService>());
}

void LevelLabel::Listen(Contexts& contexts) {
    // Drawn on the next load only: the label belongs to views shown after one.
    _listener.Create(contexts.meta()).AddAnyLoadedLevelListener(static_cast<IAnyLoadedLevelListener*>(this));
}

void LevelLabel::OnAnyLoadedLevel(MetaEntity* /*entity*/, const std::shared_ptr<LevelConfig>& /*value*/,
                                  int /*index*/) {
    Draw();
}

bool LevelLabel::Number(int& number) const {
    MetaContext& meta = _contexts->meta();
    // Both components are required in either mode, so a level loaded without a zone produces no
    // number even when counting inside the zone.
    if (!meta.hasLoadedLevel() || !meta.hasLoadedZone())
        return false;
    const int level = meta.loadedLevel().index;
    if (mode == LevelLabelMode::WithinZone) {
        number = level;
        return true;
    }
    const auto& zoneList = meta.loadedZone().zoneList;
    // The absolute count needs the zone list; the count inside the zone has already returned
    // without it.
    if (!zoneList)
        return false;
    number = zoneList->GetAbsoluteIndexOfLevel(meta.loadedZone().index, level);
    return true;
}

// NextLevelLabel

void NextLevelLabel::DescribeFields(engine::FieldTable<NextLevelLabel>& fields) {
    fields.Add("mode", &NextLevelLabel::mode, "Count over the track or inside the zone");
    fields.Add("localizationKey", &NextLevelLabel::localizationKey, "Empty: plain digits");
    fields.Add("offset", &NextLevelLabel::offset, "Added to the number shown");
}

void NextLevelLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<Common::LocalizationService>());
}

void NextLevelLabel::Listen(Contexts& contexts) {
    MetaEntity& entity = _listener.Create(contexts.meta());
    entity.AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
    entity.AddAnyMaxUnlockedLevelListener(static_cast<IAnyMaxUnlockedLevelListener*>(this));
    // Draws at once for a zone that was loaded before this label appeared. If none is loaded,
    // Number returns false and the text stays.
    Draw();
}

void NextLevelLabel::OnAnyLoadedZone(MetaEntity* /*entity*/, const std::shared_ptr<ZoneConfig>& /*value*/,
                                     int /*index*/, const std::shared_ptr<ZoneList>& /*zoneList*/) {
    Draw();
}

void NextLevelLabel::OnAnyMaxUnlockedLevel(MetaEntity* /*entity*/,
                                           const std::shared_ptr<LevelConfig>& /*value*/, int /*index*/) {
    Draw();
}

// The loaded zone only selects the track, through the type of its zone list. The number itself
// comes from that track's entity, so it can belong to a different zone than the loaded one.
bool NextLevelLabel::Number(int& number) const {
    MetaContext& meta = _contexts->meta();
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList)
        return false;
    MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, meta.loadedZone().zoneList->type);
    // Level, zone and list are separate components; unless all are present the label waits for a
    // later event.
    if (track == nullptr || !track->hasMaxUnlockedLevel() || !track->hasMaxUnlockedZone() ||
        !track->hasZoneList() || !track->zoneList().value)
        return false;
    // Inside the zone, the index counts within the furthest unlocked zone. Otherwise the track's
    // list combines the zone and level indices into one position.
    number = mode == LevelLabelMode::WithinZone
                 ? track->maxUnlockedLevel().index
                 : track->zoneList().value->GetAbsoluteIndexOfLevel(track->maxUnlockedZone().index,
                                                                    track->maxUnlockedLevel().index);
    return true;
}

// ZoneLabel

void ZoneLabel::DescribeFields(engine::FieldTable<ZoneLabel>& fields) {
    fields.Add("offset", &ZoneLabel::offset, "Added to the zone's position");
}

void ZoneLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void ZoneLabel::Init(Contexts& contexts) {
    // The context is not kept, since the event carries the index that gets drawn.
    _listener.Create(contexts.meta()).AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
}

void ZoneLabel::OnAnyLoadedZone(MetaEntity* /*entity*/, const std::shared_ptr<ZoneConfig>& /*value*/,
                                int index, const std::shared_ptr<ZoneList>& /*zoneList*/) {
    if (Common::ITextLabel* label = FindText(gameObject()))
        Show(*this, *label, std::to_string(index + offset), kLogSource);
}

std::string ZoneLabel::Text() const {
    const Common::ITextLabel* label = FindText(gameObject());
    return label != nullptr ? label->Text() : std::string();
}

void ZoneLabel::OnDestroy() {
    _listener.Destroy();
}

} // namespace Ostrel
