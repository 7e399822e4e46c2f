#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureTypes.h"

#include <optional>

class Contexts;

namespace Ostrel {

// Whether a feature is available at the player's progress on the loaded
// zone's track. Keeps nothing: every answer reads the meta components.
class UnlockableFeatureService : public engine::IInjectable {
public:
    explicit UnlockableFeatureService(Contexts& contexts)
        : _contexts(contexts) {}

    void Inject(engine::InjectContext& context) override;
    void Init(const UnlockableFeaturesConfig& config) { _config = &config; }

    bool IsFeatureUnlocked(UnlockableFeatureType type) const;
    // The row's level, 0 when the type has no row.
    int GetFeatureUnlockLevel(UnlockableFeatureType type) const;
    // The 1-based number of the furthest unlocked level of the loaded zone's
    // track; none before a zone is loaded or without progress on that track.
    std::optional<int> GetProgress() const;

private:
    Contexts& _contexts;
    const UnlockableFeaturesConfig* _config = nullptr;
};

} // namespace Ostrel
