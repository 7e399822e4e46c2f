// Configuration assets of enemies, held by reference.
#pragma once

namespace Ostrel {

class EnemyConfig {
public:
    virtual ~EnemyConfig() = default;
};

class HarpoonerConfig {
public:
    virtual ~HarpoonerConfig() = default;
};

} // namespace Ostrel
