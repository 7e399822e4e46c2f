#pragma once

// Everything a type needs to declare its serialized fields.
#include "Engine/Assets/Asset.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
