#pragma once

#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ostrel {

// One shared instance of every plain processor class, by the class's short name.
class EntityProcessorService {
public:
    using NamedProcessor = std::pair<std::string, std::shared_ptr<ISceneObjectEntity>>;
    using Factory = std::function<std::shared_ptr<ISceneObjectEntity>()>;

    // A later processor under a name already given replaces the earlier one.
    explicit EntityProcessorService(std::vector<NamedProcessor> processors);

    // Throws std::invalid_argument naming the processor when there is none by that name.
    ISceneObjectEntity& GetProcessorByName(std::string_view name) const;

    // The plain processor classes of the game, by name, with a way to make each.
    static const std::vector<std::pair<std::string, Factory>>& AutoProcessorTypes();
    // One new instance of every class of AutoProcessorTypes.
    static std::vector<NamedProcessor> MakeAutoProcessors();

private:
    std::unordered_map<std::string, std::shared_ptr<ISceneObjectEntity>> _dict;
};

} // namespace Ostrel
