#pragma once

#include "Engine/Core/GameObject.h"
#include "Sources/Utils/Addressables/SelvicAssetReference.h"

#include <string>
#include <utility>

namespace Ostrel {

// A scene-object template ("Templates/Enemy"), resolved to its prototype
// through TemplateAssetSource; copies are made from the prototype.
class TemplateAssetReference final : public SelvicAssetReference<engine::GameObject> {
public:
    TemplateAssetReference() = default;
    explicit TemplateAssetReference(std::string guid)
        : SelvicAssetReference(std::move(guid)) {}
};

} // namespace Ostrel
