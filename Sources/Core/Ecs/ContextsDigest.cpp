/*
 * Condenses the entity world into one number by passing the four contexts, one after another,
 * through a single shared writer.
 */
#include "Sources/Core/Ecs/ContextsDigest.h"

#include "Engine/Ecs/Digest.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameComponentDigests.h"
#include "Sources/Generated/Input/InputComponentDigests.h"
#include "Sources/Generated/Meta/MetaComponentDigests.h"
#include "Sources/Generated/Ui/UiComponentDigests.h"

namespace Ostrel {

std::uint64_t DigestContexts(const Contexts& contexts) {
    ecs::DigestWriter writer;
    // Each context goes with the digest table generated for its own components; the two must be
    // kept paired.
    ecs::DigestContext(writer, contexts.game(), GameComponentDigests::all());
    ecs::DigestContext(writer, contexts.input(), InputComponentDigests::all());
    ecs::DigestContext(writer, contexts.meta(), MetaComponentDigests::all());
    ecs::DigestContext(writer, contexts.ui(), UiComponentDigests::all());
    return writer.value();
}

} // namespace Ostrel
