// Marks the few small functions (and lambdas) on the per-component-change path
// that must be inlined into their callers whatever the size estimate says.
#pragma once

#if defined(__GNUC__)
#define ECS_HOT inline __attribute__((always_inline))
#define ECS_HOT_LAMBDA __attribute__((always_inline))
#define ECS_COLD __attribute__((noinline))
#else
#define ECS_HOT inline
#define ECS_HOT_LAMBDA
#define ECS_COLD
#endif
