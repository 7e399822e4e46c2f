#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/RenderQuality.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Quality/Services/QualityService.h"
#include "Sources/Features/Quality/Systems/QualitySystem.h"
#include "Tests/Sources/Features/Quality/QualityTestSupport.h"

#include <memory>
#include <vector>

namespace Ostrel::test {

// One game's quality feature on a settings store that outlives it, with the
// renderer's three presets (Low, Medium, High) recording each change.
class QualityGame {
public:
    QualityGame(engine::Runtime& runtime, MemoryDeviceStore& store, QualityConfig& config,
                const engine::DeviceInfo& device)
        : renderQuality(runtime.log(), runtime.time())
        , service(store.storage, config, device) {
        renderQuality.SetPresets({{"Low", 1.0f, false}, {"Medium", 1.0f, true}, {"High", 1.0f, true}});
        container_->Bind<engine::Runtime>().FromInstance(runtime);
        container_->Bind<IDeviceStorageService>().FromInstance(store.storage);
        container_->Bind<QualityConfig>().FromInstance(config);
        container_->Bind<QualityService>().FromInstance(service);
        container_->Bind<engine::RenderQuality>().FromInstance(renderQuality);
        container_->Build();
        systems_.InjectSelfAndChildren(*container_);
        systems_.Initialize();
    }

    // One fixed step of the feature.
    void Step() {
        systems_.Execute();
        systems_.Cleanup();
    }

    // The presets selected so far, by name, in order.
    std::vector<std::string> Selections() const {
        std::vector<std::string> names;
        for (const auto& change : renderQuality.changes())
            if (names.empty() || change.preset != names.back())
                names.push_back(change.preset);
        return names;
    }

    Contexts contexts;
    engine::RenderQuality renderQuality;
    QualityService service;

private:
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("quality");
    QualitySystem systems_{contexts};
};

} // namespace Ostrel::test
