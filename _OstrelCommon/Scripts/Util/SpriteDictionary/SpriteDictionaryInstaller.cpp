#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionaryInstaller.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Di/DiContainer.h"

#include <stdexcept>

namespace Ostrel::Common {

void SpriteDictionaryInstaller::DescribeFields(engine::FieldTable<SpriteDictionaryInstaller>& fields) {
    fields.Add("dictionary", &SpriteDictionaryInstaller::dictionary);
}

void SpriteDictionaryInstaller::InstallBindings(engine::DiContainer& container) {
    // A missing table is a data fault, told with the installer's id rather
    // than the container's message about a null instance.
    if (!dictionary) {
        throw std::runtime_error("the sprite dictionary installer \"" + id() + "\" names no dictionary");
    }
    // The asset database owns the table and outlives every container.
    container.Bind<SpriteDictionary>().FromInstance(*dictionary);
}

} // namespace Ostrel::Common
