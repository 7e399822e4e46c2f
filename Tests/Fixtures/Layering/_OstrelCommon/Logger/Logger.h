#pragma once

#include "App/Runner.h"
#include <unicode/locid.h>
