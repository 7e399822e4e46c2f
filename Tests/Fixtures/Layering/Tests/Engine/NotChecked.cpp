// Tests are not a layer: they may include what they test.
#include "Engine/Core/Internal/Table.h"
#include "Sources/Features/Ship/Ship.h"
