#include "Engine/EcsEvents/EventSystemBase.h"

#include "Engine/Core/Log.h"

#include <cstdio>

namespace ecs {

void EventSystemBase::ReportFailure(const char* what) const {
    if (log_ != nullptr) {
        log_->Error(name_, "a listener threw, the rest of this run is skipped: {}", what);
        return;
    }
    std::fprintf(stderr, "[error] %s: a listener threw, the rest of this run is skipped: %s\n", name_, what);
}

} // namespace ecs
