#include "Engine/Core/Public.h"

#include "Sources/Features/Ship/Ship.h"
#include "../../App/Runner.h"
