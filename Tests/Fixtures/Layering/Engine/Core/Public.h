#pragma once

// An Engine module may use its own internals and the libraries it wraps.
#include "Engine/Core/Internal/Table.h"
#include "Internal/Table.h"

#include <SDL.h>
#include <fmt/format.h>
