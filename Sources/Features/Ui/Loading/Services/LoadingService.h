#pragma once

#include "Engine/Core/Task.h"

#include <memory>

class Contexts;
class UiEntity;

namespace Ostrel {

// Registers work that keeps the loading transition up while it runs.
class LoadingService {
public:
    explicit LoadingService(Contexts& contexts)
        : _contexts(contexts) {}

    UiEntity* AddLoadingTask(const std::shared_ptr<engine::Task<>>& task);

private:
    Contexts& _contexts;
};

} // namespace Ostrel
