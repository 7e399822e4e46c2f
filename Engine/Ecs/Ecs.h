// The entity-component-system framework, all in one include.
#pragma once

#include "Engine/Ecs/Collector.h"
#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/ComponentPool.h"
#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/ContextInfo.h"
#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/EntityIndex.h"
#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Matcher.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
