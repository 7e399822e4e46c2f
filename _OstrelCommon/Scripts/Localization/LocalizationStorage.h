#pragma once

#include "Engine/Assets/Fields.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationElement.h"

#include <vector>

namespace Ostrel::Common {

// The table of texts, in the order the editor keeps them.
struct LocalizationStorage : engine::Asset {
    std::vector<LocalizationElement> localizations;

    static void DescribeFields(engine::FieldTable<LocalizationStorage>& fields) {
        fields.Add("localizations", &LocalizationStorage::localizations);
    }
};

} // namespace Ostrel::Common
