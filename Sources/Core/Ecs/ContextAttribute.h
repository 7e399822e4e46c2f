// Base of the context markers (GameAttribute, ...): names the context a record
// class lives in. Markers have no effect at run time.
#pragma once

#include <string>
#include <utility>

class ContextAttribute {
public:
    explicit ContextAttribute(std::string contextName)
        : _contextName(std::move(contextName)) {}

    const std::string& contextName() const noexcept { return _contextName; }

private:
    std::string _contextName;
};
