#include "Sources/Core/BootStrapper.h"

namespace Ostrel {

engine::Signal<>& BootStrapper::BootDone() {
    static engine::Signal<> bootDone;
    return bootDone;
}

} // namespace Ostrel
