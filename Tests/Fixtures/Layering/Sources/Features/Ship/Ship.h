#pragma once

#include "Engine/Core/Public.h"
#include "Engine/Core/Internal/Table.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <fmt/format.h>
// #include <SDL.h> is only mentioned here
/* #include "App/Runner.h"
   #include <epoxy/gl.h> */
#include <btBulletDynamicsCommon.h>
