#pragma once

class Contexts;

namespace Ostrel {

class UiObjectEntity;

// A processor of the ui-entity bridge: attaches a behaviour's flags and
// listeners when the ui entity of its element is created and drops them
// before the entity goes.
class IUiObjectEntity {
public:
    virtual ~IUiObjectEntity() = default;
    virtual void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) = 0;
    virtual void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) = 0;
};

// Called late in the frame of the creation, after every element created in
// that frame has its entity: the place to look other ui entities up.
class IUiPostObjectEntityCreation {
public:
    virtual ~IUiPostObjectEntityCreation() = default;
    virtual void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) = 0;
};

} // namespace Ostrel
