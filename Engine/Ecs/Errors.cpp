/*
 * Joins message and hint once, so what() only returns stored text.
 */
#include "Engine/Ecs/Errors.h"

#include <utility>

namespace ecs {

EcsError::EcsError(std::string message, std::string hint)
    : message_(std::move(message))
    , hint_(std::move(hint))
    , text_(message_ + "\n" + hint_) {}

} // namespace ecs
