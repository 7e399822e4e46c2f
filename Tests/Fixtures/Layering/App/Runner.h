#pragma once

#include "Sources/Features/Ship/Ship.h"
#include "_OstrelCommon/Logger/Logger.h"
#include <imgui.h>
  #  include   <epoxy/gl.h>
