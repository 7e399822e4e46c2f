/*
 * Destroys its own object from within Awake, so nothing may follow that call.
 */
#include "Sources/Features/_Common/Views/DestroyOnAwake.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace Ostrel {

void DestroyOnAwake::Awake() {
    gameObject().runtime().DestroyImmediate(gameObject());
}

} // namespace Ostrel
