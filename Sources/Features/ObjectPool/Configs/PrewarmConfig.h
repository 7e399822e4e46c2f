#pragma once

#include "Engine/Assets/Fields.h"

#include <string>
#include <vector>

namespace Ostrel {

// One template to fill a pool with: the template's asset id (as given to
// engine::SceneManager::Template) and how many idle copies to make.
struct Prewarm {
    std::string templateId;
    int count = 0;

    static void DescribeFields(engine::FieldTable<Prewarm>& fields) {
        fields.Add("template", &Prewarm::templateId, "asset id of the template, e.g. \"Templates/Bullet\"");
        fields.Add("count", &Prewarm::count, "idle copies to create");
    }
};

// The templates a pool is filled with, in list order. Only the two derived
// types are assets; the type chooses the pool.
struct PrewarmConfig : engine::Asset {
    std::vector<Prewarm> list;

    static void DescribeFields(engine::FieldTable<PrewarmConfig>& fields) {
        fields.Add("list", &PrewarmConfig::list);
    }

protected:
    PrewarmConfig() = default;
};

// Filled into the gameplay pool each time the game enters PreGameplay.
struct GameplayPrewarmConfig final : PrewarmConfig {
    static void DescribeFields(engine::FieldTable<GameplayPrewarmConfig>& fields) {
        fields.Inherit<PrewarmConfig>();
    }
};

// Filled into the persistent pool once, when the fixed list initialises.
struct PersistentPrewarmConfig final : PrewarmConfig {
    static void DescribeFields(engine::FieldTable<PersistentPrewarmConfig>& fields) {
        fields.Inherit<PrewarmConfig>();
    }
};

} // namespace Ostrel
