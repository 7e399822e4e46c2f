/*
 * Checks the localization settings and binds them together with the LocalizationService built from
 * them. The service comes from a factory that takes its parts from the container, so the store,
 * the runtime and the bindings made here must be in place when it is first resolved.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizationInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Locale/SystemLocale.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <memory>
#include <stdexcept>

namespace Ostrel::Common {

void LocalizationInstaller::InstallBindings(engine::DiContainer& container) {
    // Checked before anything is bound, as the table is dereferenced at the end.
    if (!localizationStorage)
        throw std::runtime_error("the localization installer \"" + id() + "\" names no text table");
    if (defaultLanguage == Language::None)
        container.Resolve<engine::Runtime>().log().Warning(
            kLogSource, "\"{}\": the default language is None; texts are empty while no language is chosen",
            id());
    _default.value = defaultLanguage;
    container.Bind<std::vector<Language>>().FromInstance(supportedLanguages);
    container.Bind<DefaultLanguage>().FromInstance(_default);
    // The factory needs LocalizationStorage, which is bound only below, so the service must not be
    // resolved before this method is done.
    container.Bind<LocalizationService>()
        .FromMethod([](engine::InjectContext& context) {
            // The system locale is optional: when none is bound, a default-constructed one takes
            // its place.
            const engine::SystemLocale* locale = context.TryResolve<engine::SystemLocale>();
            return std::make_shared<LocalizationService>(
                context.Resolve<engine::DeviceKeyValueStore>(), context.Resolve<LocalizationStorage>(),
                context.Resolve<DefaultLanguage>().value, context.Resolve<std::vector<Language>>(),
                locale != nullptr ? *locale : engine::SystemLocale(),
                context.Resolve<engine::Runtime>().log());
        })
        .AsSingle();
    container.Bind<LocalizationStorage>().FromInstance(*localizationStorage);
}

} // namespace Ostrel::Common
