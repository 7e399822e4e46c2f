/*
 * Builds the application's description once, on the first call, from values fixed at compile time.
 */
#include "Engine/Device/ApplicationInfo.h"

namespace engine {

const ApplicationInfo& BuiltApplicationInfo() {
    static const ApplicationInfo info{
        OSTREL_VERSION, "Linux", OSTREL_PRODUCT_NAME, OSTREL_COMPANY_NAME, OSTREL_DEBUG_BUILD != 0, false};
    return info;
}

} // namespace engine
